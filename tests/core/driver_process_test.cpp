// The program as a process: its console output under LC_ALL=C, byte for byte,
// and its exit status, for a normal run, every start-up failure, the failed
// graphics mode, the typed colour depth and the UTF-8 console.
#include <gtest/gtest.h>

#include <filesystem>
#include <mikmod.h>
#include <regex>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/farewell.h"
#include "core/media_table.h"
#include "run_process.h"
#include "show_dir.h"

namespace {

// Expected alone when --depth has answered the question; a run that asks for the depth is compared
// with BANNER_AND_QUESTION instead.
const std::string BANNER = "Plonkavia !!!\n"
                           "yoz's third demo, for the OXA party,\n"
                           "need VESA 2.0, and lot of luck for working\n"
                           "c u soon, and i hope you'll enjoy\n"
                           "_-YoZ put a lOlipOp in your liFe-_\n\n";
const std::string BANNER_AND_QUESTION = BANNER + "\n\nentrer bpp??? (16/24/32)\n\n";

// The accent is the single code page 437 byte 0x82, as it comes out in the C locale. ConsoleLocale
// converts it for a UTF-8 console.
const std::string VIDEO_FAILURE = "\n\nPB INIT VIDEO !!! BUHUHUUUU  DESOL\x82 :(\n\n";

// In the order the program reads them: MissingFile expects the progress of the first meshes_before
// entries, and all_mesh_lines that of all three.
const char *const MESHES[] = {"data//n_3d_mi2.ase", "data//n_3d_mi3.ase", "data//n_3d_ear.ase"};

// A count the mesh reader printed for `name`, or -1.
long printed_count(const std::string &out, const std::string &what, const std::string &name)
{
    std::smatch m;
    std::regex line("nombre " + what + " de " + name + " (-?[0-9]+)\n");
    return std::regex_search(out, m, line) ? std::stol(m[1]) : -1;
}

// The mesh reader's progress for one file, from the counts it printed.
std::string mesh_lines(const std::string &out, const std::string &name)
{
    // The counts come from the very output being tested, so the comparison checks the layout and
    // that the progress marks agree with the counts, not the counts themselves. A missing count
    // gives -1, which puts a line in the expected text that the output lacks, and the comparison
    // fails.
    long vertices = printed_count(out, "vertex", name);
    long faces = printed_count(out, "face", name);
    std::string text = "nombre vertex de " + name + " " + std::to_string(vertices) + "\n";
    text += "nombre face de " + name + " " + std::to_string(faces) + "\n";
    // One dot at vertex 0 and at every 50th after it: 120 vertices give three dots, for 0, 50 and
    // 100.
    for (long j = 0; j < vertices; j += 50)
        text += ".";
    text += "lecture vertex ok !\n";
    // Each face prints a blank and a backspace, and every 50th, from face 0 on, a dot before them.
    for (long j = 0; j < faces; ++j)
        text += j % 50 == 0 ? ". \b" : " \b";
    return text + "lecture faces ok !\n";
}

std::string all_mesh_lines(const std::string &out)
{
    std::string text;
    for (const char *name : MESHES)
        text += mesh_lines(out, name);
    return text;
}

struct ProgramRun : ::testing::Test {
    // A fatal failure in SetUp keeps the test body from running, so incomplete media give this one
    // message instead of a puzzling difference in the output.
    void SetUp() override { ASSERT_EQ(media_files(), 33u) << "the generated media belong in " << MEDIA; }
};

}  // namespace

TEST_F(ProgramRun, NormalRunPrintsBannerQuestionMeshesAndFarewell)
{
    show_dir dir;
    process_result r = run_process(in_c_locale(OFFLINE_SHOW, dir, "32\n"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, BANNER_AND_QUESTION + all_mesh_lines(r.out) + farewell_text());
}

TEST_F(ProgramRun, WithoutADisplayTheFarewellComesBeforeTheVideoError)
{
    show_dir dir;
    process_result r = run_process(in_c_locale(PLONKAVIA, dir, "32\n"));
    EXPECT_EQ(r.status, 0);
    // Status 0 although the graphics mode failed: the meshes are read and the farewell is printed
    // first, and the error is the last thing on the console.
    EXPECT_EQ(r.out, BANNER_AND_QUESTION + all_mesh_lines(r.out) + farewell_text() + VIDEO_FAILURE);
}

namespace {

// One "shown" line of the log that --log-frames writes to standard error: the frame's number and
// the song's position and row at that moment.
struct shown_frame {
    long frame;
    int pos, row;
};

std::vector<shown_frame> shown_frames(const std::string &log)
{
    std::vector<shown_frame> frames;
    std::regex line("shown ([0-9]+) pos ([0-9]+) row ([0-9]+)\n");
    // The default-constructed iterator `end` marks the end of the matches. Text between matching
    // lines is skipped, so other messages in the log do no harm.
    for (std::sregex_iterator m(log.begin(), log.end(), line), end; m != end; ++m)
        frames.push_back({std::stol((*m)[1]), std::stoi((*m)[2]), std::stoi((*m)[3])});
    return frames;
}

}  // namespace

// Holding Esc is a key press: every wait on the music returns at once, so the
// title's shots, the driver's wait for position 3 and every later scene go by
// while the song is still at position 0.
TEST_F(ProgramRun, WithEscHeldEveryWaitOnTheMusicReturnsAtOnce)
{
    show_dir dir;
    process_run run = in_c_locale(OFFLINE_SHOW, dir, "32\n");
    run.args = {"--log-frames"};
    process_result r = run_process(run);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, BANNER_AND_QUESTION + all_mesh_lines(r.out) + farewell_text());
    std::vector<shown_frame> frames = shown_frames(r.err);
    // Fatal, because frames[5] is read below.
    ASSERT_GE(frames.size(), 6u);
    EXPECT_EQ(frames[1].pos, 0) << "first flash, without waiting for position 1";
    EXPECT_EQ(frames[5].pos, 0) << "the next scene's first frame, without waiting for position 3";
    EXPECT_EQ(frames.back().pos, 0) << "the last frame of the show";
}

// ---- failure table: a `data` that lacks one file -----------------------------

namespace {

// One start-up failure: the run gets a `data` without this file, must stop with the message, and
// must already have printed the progress of meshes_before meshes.
struct failure_case {
    std::string missing;  // file name under data
    std::string message;
    size_t meshes_before;  // mesh files read before the failure
};

std::vector<failure_case> failure_cases()
{
    // The numbers follow the order of the start-up: the song is opened before any mesh, and the
    // remaining files are read after all three. MikMod's own text is asked for at run time, so its
    // wording is not fixed here.
    std::vector<failure_case> cases = {
        {"qelm.xm", std::string("MikMod Error: ") + MikMod_strerror(MMERR_OPENING_FILE) + "\n", 0},
        {"n_3d_mi2.ase", "ia pas le file data//n_3d_mi2.ase", 0},
        {"n_3d_mi3.ase", "ia pas le file data//n_3d_mi3.ase", 1},
        {"n_3d_ear.ase", "ia pas le file data//n_3d_ear.ase", 2},
        {"help.sci", "mank le file data//help.sci !!", 3},
        {"blood", "mank le file data//blood !!", 3},
        {"head.sci", "mank le file data//head.sci !!", 3},
    };
    // Taken from the program's own table, so a picture added there gets its case here without
    // further work.
    for (size_t i = 0; i < PICTURE_COUNT; i++)
        cases.push_back({PICTURE_TABLE[i].file, std::string("mank le file data//") + PICTURE_TABLE[i].file + " !!", 3});
    return cases;
}

void PrintTo(const failure_case &c, std::ostream *os) { *os << c.missing; }

// ProgramRun already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base. The media check in SetUp
// runs for these cases too.
struct MissingFile : ProgramRun, ::testing::WithParamInterface<failure_case> {};

}  // namespace

TEST_P(MissingFile, StopsWithItsMessageAndStatusOne)
{
    const failure_case &c = GetParam();
    show_dir dir(c.missing);
    process_result r = run_process(in_c_locale(PLONKAVIA, dir, "32\n"));
    EXPECT_EQ(r.status, 1);
    std::string meshes;
    for (size_t i = 0; i < c.meshes_before; ++i)
        meshes += mesh_lines(r.out, MESHES[i]);
    // The message ends the output, with no farewell after it. For n_3d_ear.ase that is the banner,
    // the question, the progress of two meshes and the message.
    EXPECT_EQ(r.out, BANNER_AND_QUESTION + meshes + c.message);
}

INSTANTIATE_TEST_SUITE_P(Media, MissingFile, ::testing::ValuesIn(failure_cases()), [](const auto &info) {
    std::string name = info.param.missing;
    // GoogleTest accepts only letters, digits and underscores in a parameter's name, so
    // n_3d_mi2.ase becomes n_3d_mi2_ase. The names must stay distinct after this. The cast is
    // needed because isalnum is undefined for a negative char.
    for (char &c : name)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

// ---- the typed colour depth ------------------------------------------------

namespace {

struct depth_case {
    const char *name;
    std::string input;
    int screen_depth;
};

// The depths 8, 15, 16, 24 and 32 are taken as typed. Another number, text, an empty line or the
// end of the input all give 32, and without a word about it.
const depth_case DEPTH_CASES[] = {
    {"typed_16", "16\n", 16}, {"typed_24", "24\n", 24}, {"typed_32", "32\n", 32}, {"typed_8", "8\n", 8},
    {"typed_15", "15\n", 15}, {"typed_0", "0\n", 32},   {"typed_7", "7\n", 32},   {"not_a_number", "abc\n", 32},
    {"empty_line", "\n", 32}, {"end_of_input", "", 32},
};

void PrintTo(const depth_case &c, std::ostream *os) { *os << c.name; }

struct TypedDepth : ProgramRun, ::testing::WithParamInterface<depth_case> {};

}  // namespace

TEST_P(TypedDepth, GivesTheScreenDepthWithoutAMessage)
{
    const depth_case &c = GetParam();
    show_dir dir;
    process_result r = run_process(in_c_locale(OFFLINE_SHOW, dir, c.input));
    EXPECT_EQ(r.status, 0);
    // Compared whole, so a warning about an unusable answer would fail the test as well as a wrong
    // depth.
    EXPECT_EQ(r.err, "screen depth " + std::to_string(c.screen_depth) + "\n");
    EXPECT_EQ(r.out, BANNER_AND_QUESTION + all_mesh_lines(r.out) + farewell_text());
}

INSTANTIATE_TEST_SUITE_P(Input, TypedDepth, ::testing::ValuesIn(DEPTH_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- the command line ------------------------------------------------------

namespace {

// The message is only the middle part: the test puts the program's name before it and the hint
// about --help after it.
struct bad_option_case {
    const char *name;
    std::vector<std::string> args;
    std::string message;
};

// Values appear both as a separate argument and after an equals sign, since both spellings must be
// understood. 9 and 121 lie just outside the range from 10 to 120. A flag that takes no value is
// reported as unknown when it is given one.
const bad_option_case BAD_OPTION_CASES[] = {
    {"fps_below_10", {"--fps", "9"}, "--fps wants a whole number from 10 to 120, got '9'"},
    {"fps_above_120", {"--fps=121"}, "--fps wants a whole number from 10 to 120, got '121'"},
    {"fps_not_a_number", {"--fps", "fast"}, "--fps wants a whole number from 10 to 120, got 'fast'"},
    {"fps_with_a_fraction", {"--fps", "29.97"}, "--fps wants a whole number from 10 to 120, got '29.97'"},
    {"fps_empty", {"--fps="}, "--fps wants a whole number from 10 to 120, got ''"},
    {"fps_missing", {"--fps"}, "option '--fps' needs an argument"},
    {"depth_not_a_screen_depth", {"--depth", "12"}, "--depth wants one of 8, 15, 16, 24, 32, got '12'"},
    {"depth_zero", {"--depth=0"}, "--depth wants one of 8, 15, 16, 24, 32, got '0'"},
    {"depth_trailing_text", {"--depth", "16bit"}, "--depth wants one of 8, 15, 16, 24, 32, got '16bit'"},
    {"depth_missing", {"--depth"}, "option '--depth' needs an argument"},
    {"renderer_unknown", {"--renderer", "vulkan"}, "--renderer wants auto, accelerated or software, got 'vulkan'"},
    {"renderer_missing", {"--renderer"}, "option '--renderer' needs an argument"},
    {"timeline_empty", {"--timeline="}, "--timeline wants a file name"},
    {"timeline_missing", {"--timeline"}, "option '--timeline' needs an argument"},
    {"unknown_option", {"--windowed"}, "unknown option '--windowed'"},
    {"short_option", {"-w"}, "unknown option '-w'"},
    {"argument", {"data"}, "unexpected argument 'data'"},
    {"flag_with_a_value", {"--window=yes"}, "unknown option '--window=yes'"},
};

void PrintTo(const bad_option_case &c, std::ostream *os) { *os << c.name; }

struct BadOption : ProgramRun, ::testing::WithParamInterface<bad_option_case> {};

}  // namespace

TEST_P(BadOption, IsNamedOnStandardErrorWithStatusTwo)
{
    const bad_option_case &c = GetParam();
    show_dir dir;
    process_run run = in_c_locale(PLONKAVIA, dir, "32\n");
    run.args = c.args;
    process_result r = run_process(run);
    EXPECT_EQ(r.status, 2);
    // Not even the banner: the options are checked before anything reaches standard output, and
    // the "32" waiting on standard input changes nothing.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "plonkavia: " + c.message + "\nTry 'plonkavia --help'.\n");
}

INSTANTIATE_TEST_SUITE_P(CommandLine, BadOption, ::testing::ValuesIn(BAD_OPTION_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ProgramRun, HelpListsEveryOptionAndTheViewerKeys)
{
    show_dir dir;
    process_run run = in_c_locale(PLONKAVIA, dir, "");
    run.args = {"--help"};
    process_result r = run_process(run);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // Only the presence of each piece is checked, so the help text may be reworded or reordered
    // around them.
    for (const char *listed :
         {"Usage: plonkavia [OPTION]...", "--fps=N", "--depth=N", "--window", "--fullscreen", "--renderer=R",
          "--timeline=FILE", "--help", "--version", "F11", "Alt+Enter", "P pauses"})
        EXPECT_NE(r.out.find(listed), std::string::npos) << listed;
}

TEST_F(ProgramRun, VersionIsOneLine)
{
    show_dir dir;
    process_run run = in_c_locale(PLONKAVIA, dir, "");
    run.args = {"--version"};
    process_result r = run_process(run);
    EXPECT_EQ(r.status, 0);
    // regex_match must cover the whole output, so a second line or any text before the name fails.
    EXPECT_TRUE(std::regex_match(r.out, std::regex("plonkavia [0-9]+\\.[0-9]+\n"))) << r.out;
}

// The answer on the command line: the banner, no question, nothing read from
// standard input; the rest of the start-up as always.
TEST_F(ProgramRun, DepthOptionAnswersTheQuestionWhichIsNotAsked)
{
    show_dir dir;
    // An answer other than the option's waits on standard input. The expected text is BANNER
    // alone, so a question that is still printed fails the test.
    process_run run = in_c_locale(PLONKAVIA, dir, "24\n");
    run.args = {"--depth", "16", "--fps", "60", "--window"};
    process_result r = run_process(run);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, BANNER + all_mesh_lines(r.out) + farewell_text() + VIDEO_FAILURE);
}

TEST_F(ProgramRun, DepthGivenToTheShowIsTheScreenDepth)
{
    // 32 is left out because it is also the typed answer. With any of these four, the logged depth
    // tells whether the option or standard input decided.
    for (int depth : {8, 15, 16, 24}) {
        show_dir dir;
        process_run run = in_c_locale(OFFLINE_SHOW, dir, "32\n");
        run.args = {"--depth", std::to_string(depth)};
        process_result r = run_process(run);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "screen depth " + std::to_string(depth) + "\n");
        EXPECT_EQ(r.out, BANNER + all_mesh_lines(r.out) + farewell_text());
    }
}

// ---- the console's encoding ------------------------------------------------

namespace {

// The locale variables one run gets, and whether its console output must then be UTF-8 rather than
// plain code page 437 bytes.
struct locale_case {
    const char *name;
    std::vector<std::pair<std::string, std::string>> set;
    bool utf8;
};

// LC_ALL goes before LC_CTYPE, and that before LANG, so POSIX in LC_ALL beats a UTF-8 LANG. The
// xx_YY case shows that the name of the locale is enough, even where the C library has no such
// locale to load.
const locale_case LOCALE_CASES[] = {
    {"lc_all_c_utf8", {{"LC_ALL", "C.UTF-8"}}, true},
    {"lc_ctype_c_utf8", {{"LC_CTYPE", "C.UTF-8"}}, true},
    {"lang_not_installed_utf8", {{"LANG", "xx_YY.UTF-8"}}, true},
    {"lang_c_utf8_lc_all_posix", {{"LANG", "C.UTF-8"}, {"LC_ALL", "POSIX"}}, false},
    {"lang_c", {{"LANG", "C"}}, false},
};

void PrintTo(const locale_case &c, std::ostream *os) { *os << c.name; }

struct ConsoleLocale : ProgramRun, ::testing::WithParamInterface<locale_case> {};

}  // namespace

TEST_P(ConsoleLocale, FarewellAndVideoErrorInTheConsoleEncoding)
{
    const locale_case &c = GetParam();
    show_dir dir;
    process_run run = in_c_locale(PLONKAVIA, dir, "32\n");
    // This assignment replaces the whole list from in_c_locale, so the dummy audio driver has to
    // be added after it; the other way round it would be lost.
    run.set_env = c.set;
    run.set_env.push_back({"SDL_AUDIODRIVER", "dummy"});
    // Removes what the tests' own environment may hold; otherwise an LC_ALL set there would
    // override the LANG and LC_CTYPE cases.
    run.unset_env.insert(run.unset_env.end(), {"LC_ALL", "LC_CTYPE", "LANG"});
    process_result r = run_process(run);
    EXPECT_EQ(r.status, 0);
    std::string bytes = BANNER_AND_QUESTION + all_mesh_lines(r.out) + farewell_text() + VIDEO_FAILURE;
    // The whole expected output can go through the converter because it keeps ASCII bytes,
    // backspaces included. Only the frame, the logo and the accent change. For the same reason the
    // mesh counts can be found in r.out in either encoding.
    EXPECT_EQ(r.out, c.utf8 ? cp437_to_utf8(bytes) : bytes);
}

INSTANTIATE_TEST_SUITE_P(Environment, ConsoleLocale, ::testing::ValuesIn(LOCALE_CASES),
                         [](const auto &info) { return std::string(info.param.name); });
