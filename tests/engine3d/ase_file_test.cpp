// The ASE reader on files written like 3D Studio exports, its console lines
// byte for byte, and the files it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <sstream>

#include "ase_text.h"
#include "child_run.h"
#include "engine3d/ase_file.h"
#include "loaded_object.h"

namespace {

// Installed as the key poll by AseFile, so that a real key press cannot cut a load short.
int no_key() { return 0; }

// Each load writes its text to a temporary file and reads it into loaded, with the reader's lines
// caught in console. The object is shared by all loads of one test.
class AseFile : public testing::Test {
protected:
    void SetUp() override { ase_key_waiting = no_key; }

    ase_result load(const std::string &text)
    {
        temp_file f("mesh", text);
        // Kept after f is gone, because the reader's console lines quote the path.
        name = f.path;
        console.str("");
        return load_ase_file(f.path.c_str(), loaded.obj, console);
    }

    std::string name;
    std::ostringstream console;
    loaded_object loaded;
};

const ase_mesh square = {
    {{-10, -10, 0}, {10, -10, 0}, {10, 10, 0}, {-10, 10, 0}},
    {{0, 1, 2}, {0, 2, 3}},
    {},
};

// The counts are asserted first so that the loops cannot run past m's lists. A failed assertion
// leaves only this function; the calling test goes on.
void expect_mesh(const type_object &obj, const ase_mesh &m)
{
    ASSERT_EQ(obj.num_vert, static_cast<int>(m.vertices.size()));
    ASSERT_EQ(obj.num_face, static_cast<int>(m.faces.size()));
    for (int i = 0; i < obj.num_vert; i++) {
        EXPECT_EQ(obj.vert_list[i].x, m.vertices[i][0]) << "vertex " << i;
        EXPECT_EQ(obj.vert_list[i].y, m.vertices[i][1]) << "vertex " << i;
        EXPECT_EQ(obj.vert_list[i].z, m.vertices[i][2]) << "vertex " << i;
    }
    for (int i = 0; i < obj.num_face; i++) {
        EXPECT_EQ(obj.face_list[i].a, m.faces[i][0]) << "face " << i;
        EXPECT_EQ(obj.face_list[i].b, m.faces[i][1]) << "face " << i;
        EXPECT_EQ(obj.face_list[i].c, m.faces[i][2]) << "face " << i;
    }
}

TEST_F(AseFile, ReadsAStudioExport)
{
    ase_result r = load(ase_export({square}));
    ASSERT_EQ(r.status, ase_status::ok) << r.reason;
    expect_mesh(loaded.obj, square);
    EXPECT_NE(loaded.obj.xvert_list, nullptr);
    EXPECT_NE(loaded.obj.face_norm, nullptr);
    EXPECT_NE(loaded.obj.xface_norm, nullptr);
    EXPECT_NE(loaded.obj.flat_col_list, nullptr);
    EXPECT_EQ(loaded.obj.vert_norm, nullptr);
}

TEST_F(AseFile, ReadsOnlyTheFirstGeometryObject)
{
    // Five vertices and one face against the square's four and two, so taking the counts from the
    // second object would show.
    const ase_mesh other = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 1, 1}, {2, 2, 2}}, {{4, 3, 2}}, {}};
    ase_result r = load(ase_export({square, other}));
    ASSERT_EQ(r.status, ase_status::ok) << r.reason;
    expect_mesh(loaded.obj, square);
}

TEST_F(AseFile, VertexLinesFillTheEntriesTheyName)
{
    ase_mesh shuffled = square;
    // The lines come in another order than their indices; each must still land in the slot its own
    // index names, which gives the plain square again.
    shuffled.vertex_order = {2, 0, 3, 1};
    ase_result r = load(ase_export({shuffled}));
    ASSERT_EQ(r.status, ase_status::ok) << r.reason;
    expect_mesh(loaded.obj, square);
}

TEST_F(AseFile, LongerKeysWithTheSameLettersArePassedOver)
{
    // The longer keys carry values that would show: counts of 7 and 9, coordinates of 9.0 and 8.0.
    // Vertex 1 also comes before vertex 0, while the expected list is in index order.
    const std::string text = "*3DSMAX_ASCIIEXPORT\t200\n"
                             "*MESH_NUMVERTEXES 7\n*MESH_NUMVERTEX 2\n"
                             "*MESH_NUMFACES_ALL 9\n*MESH_NUMFACES 1\n"
                             "*MESH_VERTEX_LIST {\n"
                             "*MESH_VERTEXNORMAL 0 9.0 9.0 9.0\n*MESH_VERTEX_ 1 8.0 8.0 8.0\n"
                             "*MESH_VERTEX 1 1.5 2.5 3.5\n*MESH_VERTEX 0 -1.0 -2.0 -3.0\n}\n"
                             "*MESH_FACE_LIST {\n*MESH_FACENORMAL 0 1 1 1\n"
                             "*MESH_FACE 0: A: 1 B: 0 C: 1\n}\n";
    ase_result r = load(text);
    ASSERT_EQ(r.status, ase_status::ok) << r.reason;
    expect_mesh(loaded.obj, {{{-1, -2, -3}, {1.5f, 2.5f, 3.5f}}, {{1, 0, 1}}, {}});
}

TEST_F(AseFile, ShortCountFollowedByALineBreak)
{
    // The count field is four characters, so 42 is read together with the line break and the star
    // of the next key. It must still come out as 42, and *MESH_NUMFACES must still be found.
    const std::string text = "*3DSMAX_ASCIIEXPORT\t200\n*MESH_NUMVERTEX 42\n*MESH_NUMFACES 0\n" + [] {
        std::string lines;
        for (int i = 0; i < 42; i++)
            lines += "*MESH_VERTEX " + std::to_string(i) + " 0 0 0\n";
        return lines;
    }();
    ase_result r = load(text);
    ASSERT_EQ(r.status, ase_status::ok) << r.reason;
    EXPECT_EQ(loaded.obj.num_vert, 42);
    EXPECT_EQ(loaded.obj.num_face, 0);
}

TEST_F(AseFile, CountIsReadFromFourCharacters)
{
    // "12345" is read as 1234; the fifth digit is left in the file.
    std::string text = "*3DSMAX_ASCIIEXPORT\t200\n*MESH_NUMVERTEX 0\n*MESH_NUMFACES 12345\n";
    ase_result r = load(text);
    ASSERT_EQ(r.status, ase_status::rejected);
    // No face line follows, so the load is refused, but the count was printed before that and
    // shows what was read.
    EXPECT_NE(console.str().find("nombre face de " + name + " 1234\n"), std::string::npos) << console.str();
}

TEST_F(AseFile, FirstSearchStartsAtTheSixthCharacter)
{
    const std::string rest = "*MESH_NUMFACES 0\n";
    // Five characters put the star at the sixth place, where the search begins; with four it sits
    // one place too early and the key is missed, as no other follows.
    ase_result at_sixth = load("12345*MESH_NUMVERTEX 0\n" + rest);
    EXPECT_EQ(at_sixth.status, ase_status::ok) << at_sixth.reason;
    ase_result at_fifth = load("1234*MESH_NUMVERTEX 0\n" + rest);
    EXPECT_EQ(at_fifth.status, ase_status::rejected);
    EXPECT_EQ(at_fifth.reason, "no \"*MESH_NUMVERTEX\" before the end of the file");
}

TEST_F(AseFile, LaterSearchStartsBeforeWhereTheLastReadStopped)
{
    // The four count characters "0*ME" run into the next key, which is still found.
    ase_result r = load("*3DSMAX_ASCIIEXPORT\t200\n*MESH_NUMVERTEX 0*MESH_NUMFACES 0\n");
    EXPECT_EQ(r.status, ase_status::ok) << r.reason;
}

// Rebuilds the console text from the two counts. There is one dot for each started group of 50
// vertices: (120 + 49) / 50 = 3 and (0 + 49) / 50 = 0. Each face adds a space and a backspace,
// with a dot in front at faces 0, 50, 100 and so on, so 200 faces give four dots.
std::string expected_console(const std::string &name, int vertices, int faces)
{
    std::string s = "nombre vertex de " + name + " " + std::to_string(vertices) + "\n";
    s += "nombre face de " + name + " " + std::to_string(faces) + "\n";
    s += std::string((vertices + 49) / 50, '.') + "lecture vertex ok !\n";
    for (int j = 0; j < faces; j++)
        s += j % 50 == 0 ? ". \b" : " \b";
    return s + "lecture faces ok !\n";
}

TEST_F(AseFile, ConsoleLinesForASmallMesh)
{
    ase_result r = load(ase_export({square}));
    ASSERT_EQ(r.status, ase_status::ok) << r.reason;
    EXPECT_EQ(console.str(), "nombre vertex de " + name + " 4\nnombre face de " + name +
                                 " 2\n.lecture vertex ok !\n. \b \blecture faces ok !\n");
}

TEST_F(AseFile, ConsoleLinesFor120VerticesAnd200Faces)
{
    ase_result r = load(ase_export({ase_grid_mesh(120, 200)}));
    ASSERT_EQ(r.status, ase_status::ok) << r.reason;
    const std::string out = console.str();
    EXPECT_EQ(out, expected_console(name, 120, 200));
    // Cut from the face count on, so that dots in the file's path are not counted. Position 4
    // below is the line break after " 200".
    const std::string progress = out.substr(out.find(" 200\n"));
    EXPECT_EQ(progress.find("\n...lecture vertex ok !\n"), 4u);
    EXPECT_EQ(std::count(progress.begin(), progress.end(), '.'), 3 + 4);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\b'), 200);
}

TEST_F(AseFile, NoFacesStillPrintsBothClosingLines)
{
    ase_result r = load(ase_export({{{{1, 2, 3}}, {}, {}}}));
    ASSERT_EQ(r.status, ase_status::ok) << r.reason;
    EXPECT_EQ(console.str(), expected_console(name, 1, 0));
}

TEST_F(AseFile, ReadAseFileWritesTheSameLinesToStandardOutput)
{
    temp_file f("stdout", ase_export({ase_grid_mesh(120, 200)}));
    // Runs in a child process, since read_ase_file writes to standard output and ends the program
    // on a bad file; the parent compares the exit status and the captured text.
    child_result c = run_in_child([&] {
        type_object obj{};
        read_ase_file(f.path.c_str(), obj);
    });
    EXPECT_EQ(c.exit_status, 0);
    EXPECT_EQ(c.out, expected_console(f.path, 120, 200));
}

TEST_F(AseFile, MissingFileEndsTheProgramWithItsMessage)
{
    child_result c = run_in_child([] {
        type_object obj{};
        read_ase_file("data//no_such_mesh.ase", obj);
    });
    EXPECT_EQ(c.exit_status, 1);
    EXPECT_EQ(c.out, "ia pas le file data//no_such_mesh.ase");
}

TEST_F(AseFile, MissingFileAllocatesNothing)
{
    // load would create the file, so the reader is called directly. The status also sets a missing
    // file apart from a broken one.
    ase_result r = load_ase_file("data//no_such_mesh.ase", loaded.obj, console);
    EXPECT_EQ(r.status, ase_status::no_file);
    EXPECT_EQ(loaded.obj.vert_list, nullptr);
    EXPECT_EQ(console.str(), "");
}

// One broken file and the exact reason it must be refused with. name only labels a failure
// message, so it may contain spaces, which a parameterised test's name may not.
struct rejected_case {
    const char *name;
    std::string text;
    const char *reason;
};

// These strings stand above rejected_cases because its entries are built from them at program
// start, in order of definition.
const std::string HEADER = "*3DSMAX_ASCIIEXPORT\t200\n";
const std::string COUNTS_3_1 = HEADER + "*MESH_NUMVERTEX 3\n*MESH_NUMFACES 1\n";
const std::string VERTICES_3 = "*MESH_VERTEX 0 0 0 0\n*MESH_VERTEX 1 1 0 0\n*MESH_VERTEX 2 0 1 0\n";

// A triangle whose vertex count claims one more vertex than its list holds,
// followed by a second object: the reader runs into the second object's list.
std::string first_count_raised()
{
    std::string text = ase_export({{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, {}}, square});
    const std::string count = "*MESH_NUMVERTEX 3";
    // find gives the first match, which is the first object's count. The fourth vertex line is
    // then the square's vertex 0, hence the refusal "vertex index 0 given twice".
    return text.replace(text.find(count), count.size(), "*MESH_NUMVERTEX 4");
}

// Several entries sit beyond a limit. A float reaches about 3.4e38, so 1e39 overflows, and 1e-50
// is below its smallest non-zero value of about 1.4e-45. Forty-nine sevens and a colon make a
// token of 50 characters, one more than fits. In "coordinate missing" the third number would have
// to come from the next line's key.
const rejected_case rejected_cases[] = {
    {"no vertex count", HEADER + "*MESH_NUMFACES 1\n", "no \"*MESH_NUMVERTEX\" before the end of the file"},
    {"no face count", HEADER + "*MESH_NUMVERTEX 3\n" + VERTICES_3, "no \"*MESH_NUMFACES\" before the end of the file"},
    {"fewer vertex lines than counted", COUNTS_3_1 + "*MESH_VERTEX 0 0 0 0\n*MESH_VERTEX 1 1 0 0\n",
     "no \"*MESH_VERTEX\" before the end of the file"},
    {"no face lines", COUNTS_3_1 + VERTICES_3, "no \"*MESH_FACE\" before the end of the file"},
    {"vertex count unreadable", HEADER + "*MESH_NUMVERTEX abc\n", "vertex count unreadable"},
    {"vertex count cut off", HEADER + "*MESH_NUMVERTEX ", "vertex count unreadable"},
    {"vertex count negative", HEADER + "*MESH_NUMVERTEX -3\n*MESH_NUMFACES 0\n", "vertex count -3 is negative"},
    {"face count negative", HEADER + "*MESH_NUMVERTEX 0\n*MESH_NUMFACES -1\n", "face count -1 is negative"},
    {"face count unreadable", HEADER + "*MESH_NUMVERTEX 0\n*MESH_NUMFACES +\n", "face count unreadable"},
    {"vertex index past the count", COUNTS_3_1 + "*MESH_VERTEX 3 0 0 0\n", "vertex index 3 out of range (3 vertices)"},
    {"vertex index negative", COUNTS_3_1 + "*MESH_VERTEX -1 0 0 0\n", "vertex index -1 out of range (3 vertices)"},
    {"vertex index beyond int", COUNTS_3_1 + "*MESH_VERTEX 99999999999 0 0 0\n", "vertex line 0 unreadable"},
    {"vertex given twice", COUNTS_3_1 + "*MESH_VERTEX 0 0 0 0\n*MESH_VERTEX 0 1 0 0\n*MESH_VERTEX 2 0 1 0\n",
     "vertex index 0 given twice"},
    {"coordinate missing", COUNTS_3_1 + "*MESH_VERTEX 0 1.0 2.0\n*MESH_VERTEX 1 1 1 1\n", "vertex line 0 unreadable"},
    {"coordinate not a number", COUNTS_3_1 + "*MESH_VERTEX 0 1.0 foo 2.0\n", "vertex line 0 unreadable"},
    {"coordinate not finite", COUNTS_3_1 + "*MESH_VERTEX 0 1.0 nan 2.0\n", "vertex line 0 unreadable"},
    {"coordinate overflows a float", COUNTS_3_1 + "*MESH_VERTEX 0 1.0 1e39 2.0\n",
     "vertex line 0: coordinate 1e39 is beyond the range of a float"},
    {"coordinate underflows a float", COUNTS_3_1 + "*MESH_VERTEX 0 +1e-50 1 2.0\n",
     "vertex line 0: coordinate 1e-50 is beyond the range of a float"},
    {"vertex line cut off", COUNTS_3_1 + "*MESH_VERTEX ", "vertex line 0 unreadable"},
    {"face index past the vertices", COUNTS_3_1 + VERTICES_3 + "*MESH_FACE 0: A: 0 B: 1 C: 3\n",
     "face 0: vertex index 3 out of range (3 vertices)"},
    {"face index negative", COUNTS_3_1 + VERTICES_3 + "*MESH_FACE 0: A: -2 B: 1 C: 2\n",
     "face 0: vertex index -2 out of range (3 vertices)"},
    {"face index not a number", COUNTS_3_1 + VERTICES_3 + "*MESH_FACE 0: A: 0 B: x C: 2\n", "face 0 unreadable"},
    {"face index cut off", COUNTS_3_1 + VERTICES_3 + "*MESH_FACE 0: A: 0 B: 1 C:", "face 0 unreadable"},
    {"face label glued to its index", COUNTS_3_1 + VERTICES_3 + "*MESH_FACE 0: A:0 B: 1 C: 2\n", "face 0 unreadable"},
    {"face cut off", COUNTS_3_1 + VERTICES_3 + "*MESH_FACE 0: A: 0 B: 1", "face 0 cut off at the end of the file"},
    {"face token of 50 characters",
     COUNTS_3_1 + VERTICES_3 + "*MESH_FACE 0: " + std::string(50, 'A') + " 0 B: 1 C: 2\n",
     "face 0: a token is longer than 49 characters"},
    {"face number of 50 characters",
     COUNTS_3_1 + VERTICES_3 + "*MESH_FACE " + std::string(49, '7') + ": A: 0 B: 1 C: 2\n",
     "face 0: a token is longer than 49 characters"},
    {"count larger than the first object's list", first_count_raised(), "vertex index 0 given twice"},
};

TEST_F(AseFile, RejectsBrokenFilesAndLeavesTheObjectUntouched)
{
    for (const rejected_case &c : rejected_cases) {
        ase_result r = load(c.text);
        EXPECT_EQ(r.status, ase_status::rejected) << c.name;
        EXPECT_EQ(r.reason, c.reason) << c.name;
        // The cases share one object, so a list left behind by an earlier refusal would show here
        // too.
        EXPECT_EQ(loaded.obj.vert_list, nullptr) << c.name;
        EXPECT_EQ(loaded.obj.face_list, nullptr) << c.name;
    }
}

TEST_F(AseFile, TokenOf49CharactersFits)
{
    // Forty-eight sevens and a colon, then 49 letters: both tokens are exactly 49 long. The odd
    // labels do no harm, and the indices 2 and 0 still land in a and c.
    ase_result r = load(COUNTS_3_1 + VERTICES_3 + "*MESH_FACE " + std::string(48, '7') + ": " + std::string(49, 'A') +
                        " 2 B: 1 C: 0\n");
    ASSERT_EQ(r.status, ase_status::ok) << r.reason;
    EXPECT_EQ(loaded.obj.face_list[0].a, 2);
    EXPECT_EQ(loaded.obj.face_list[0].c, 0);
}

TEST_F(AseFile, RejectedFileEndsTheProgramWithItsReason)
{
    temp_file f("bad", COUNTS_3_1 + "*MESH_VERTEX 7 0 0 0\n");
    child_result c = run_in_child([&] {
        type_object obj{};
        read_ase_file(f.path.c_str(), obj);
    });
    EXPECT_EQ(c.exit_status, 1);
    // The count lines come out before the vertex is looked at; the refusal follows after an empty
    // line.
    EXPECT_EQ(c.out, "nombre vertex de " + f.path + " 3\nnombre face de " + f.path + " 1\n\nbad file " + f.path +
                         ": vertex index 7 out of range (3 vertices)\n");
}

// The key test is polled as the reader goes; it fires after a given number of polls.
int polls_before_key;
int polls_made;
int key_after_polls()
{
    // Counted before the test, so a limit of 0 fires on the first poll and a limit of n on poll n
    // + 1.
    polls_made++;
    return polls_made > polls_before_key;
}

// Replaces the base set-up with a counting poll whose limit of INT_MAX keeps it from firing until
// a test lowers it. TearDown puts no_key back because ase_key_waiting outlives the test.
class AseKeyPress : public AseFile {
protected:
    void SetUp() override
    {
        ase_key_waiting = key_after_polls;
        polls_made = 0;
        polls_before_key = INT_MAX;
    }
    void TearDown() override { ase_key_waiting = no_key; }

    int polls_of_a_complete_load(const std::string &text)
    {
        EXPECT_EQ(load(text).status, ase_status::ok);
        return polls_made;
    }

    ase_result load_with_key_after(const std::string &text, int polls)
    {
        // Swapping in an empty object makes later null checks speak of this load alone. The poll
        // counter restarts too, since the limit counts from the beginning of a load.
        loaded_object fresh;
        std::swap(loaded.obj, fresh.obj);
        polls_made = 0;
        polls_before_key = polls;
        return load(text);
    }
};

TEST_F(AseKeyPress, KeyWaitingFromTheStartRefusesBeforeAnyLine)
{
    ase_result r = load_with_key_after(ase_export({square}), 0);
    EXPECT_EQ(r.status, ase_status::rejected);
    EXPECT_EQ(r.reason, "load cut short by a key press");
    EXPECT_EQ(console.str(), "");
    EXPECT_EQ(loaded.obj.vert_list, nullptr);
}

TEST_F(AseKeyPress, KeyAfterTheLastPollLeavesTheLoadComplete)
{
    const std::string text = ase_export({square});
    const int polls = polls_of_a_complete_load(text);
    ASSERT_GT(polls, 0);
    EXPECT_EQ(load_with_key_after(text, polls).status, ase_status::ok);
    expect_mesh(loaded.obj, square);
    // With p polls in a full load, a limit of p would fire on poll p + 1, which never comes, while
    // p - 1 fires on the last one. Even that late the load is refused and no face list is kept.
    ase_result cut = load_with_key_after(text, polls - 1);
    EXPECT_EQ(cut.status, ase_status::rejected);
    EXPECT_EQ(cut.reason, "load cut short by a key press");
    EXPECT_EQ(loaded.obj.face_list, nullptr);
}

// Fires once the console shows a given text: a key pressed at a known point of the load.
const std::ostringstream *watched_console;
std::string key_once_shown;
// Searches the text printed so far at every poll; watched_console must point to a live stream
// before this is installed.
int key_once_console_shows() { return watched_console->str().find(key_once_shown) != std::string::npos; }

TEST_F(AseKeyPress, KeyDuringTheVerticesRefusesAfterTheCountLines)
{
    watched_console = &console;
    // The search text starts at the face count, so dots in the path cannot match. The dots come at
    // vertices 0 and 50, and the load stops before the third at vertex 100.
    key_once_shown = " 200\n..";  // the second vertex dot: vertex 50 has been read
    ase_key_waiting = key_once_console_shows;
    ase_result r = load(ase_export({ase_grid_mesh(120, 200)}));
    EXPECT_EQ(r.status, ase_status::rejected);
    EXPECT_EQ(r.reason, "load cut short by a key press");
    EXPECT_EQ(console.str(), "nombre vertex de " + name + " 120\nnombre face de " + name + " 200\n..");
}

TEST_F(AseKeyPress, ReadAseFileEndsTheProgramWhenCutShort)
{
    temp_file f("key", ase_export({square}));
    // Set before the child starts, so that the reader in it meets a waiting key at its first poll
    // and prints the refusal with no count lines before it.
    polls_before_key = 0;
    child_result c = run_in_child([&] {
        type_object obj{};
        read_ase_file(f.path.c_str(), obj);
    });
    EXPECT_EQ(c.exit_status, 1);
    EXPECT_EQ(c.out, "\nbad file " + f.path + ": load cut short by a key press\n");
}

}  // namespace
