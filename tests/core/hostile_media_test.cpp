// The show and the capture program on damaged media: each case replaces one
// file of the real media by a small file the test writes (or by a directory,
// a device or a FIFO) and expects the start-up's message and status 1, with no
// crash, no hang and no read outside a picture.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <mikmod.h>

#include "pcx_fixture.h"
#include "run_process.h"
#include "show_dir.h"
#include "support/song_fixture.h"
#include "support/xm_patch.h"

namespace {

// ---- the replacement files -------------------------------------------------

void write_bytes(const fs::path &path, const std::vector<uint8_t> &bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

void write_text(const fs::path &path, const std::string &text) { std::ofstream(path) << text; }

// A module whose song runs through every cue of the show, briefly: two-row
// patterns, and 34 rows where a cue waits for row 33 (`long_at`); each row
// lasts 60 ms, so a scene polling once a frame sees every cue.
xm_module song_of(int positions, std::vector<int> long_at = {29, 54})
{
    std::vector<int> rows(size_t(positions), 2);
    for (int p : long_at)
        if (p < positions)
            rows[size_t(p)] = 34;
    return fixture_song(rows, 3, 125);
}

// The bytes of a module with its instruments' headers patched: `patch` gets
// the bytes and the offset of each instrument's header.
std::vector<uint8_t> patched(const xm_module &m, const std::function<void(std::vector<uint8_t> &, size_t)> &patch)
{
    std::vector<uint8_t> bytes = xm_encode(m);
    for (const xm_instrument &i : m.instruments) {
        auto at = std::search(bytes.begin(), bytes.end(), i.name.begin(), i.name.end());
        patch(bytes, size_t(at - bytes.begin()) - 4);  // the header's size comes before the name
    }
    return bytes;
}

// Offsets in an XM instrument header and the module header.
constexpr size_t SAMPLE_COUNT = 27, VOLUME_SUSTAIN = 227, VOLUME_LOOP_START = 228, VOLUME_LOOP_END = 229,
                 VOLUME_FLAGS = 233, MODULE_FLAGS = 74;
constexpr uint8_t ENVELOPE_ON = 1, ENVELOPE_SUSTAIN = 2, ENVELOPE_LOOP = 4;

// The first instrument with a four-point volume envelope.
xm_module enveloped_song(int positions = 3)
{
    xm_module m = song_of(positions);
    m.instruments[0].name = "enveloped";
    m.instruments[0].volume_envelope = {{0, 64}, {4, 40}, {10, 20}, {20, 0}};
    m.instruments[0].sustain = true;
    m.instruments[0].sustain_point = 1;
    return m;
}

std::vector<uint8_t> envelope_with(size_t field, uint8_t value, uint8_t flags)
{
    return patched(enveloped_song(), [&](std::vector<uint8_t> &b, size_t at) {
        b[at + field] = value;
        b[at + VOLUME_FLAGS] = flags;
    });
}

// Instrument 2 has no sample, so its notes leave the channel with instrument
// 1's envelope flags and instrument 2's empty envelope; `played` puts one in.
std::vector<uint8_t> sampleless_second_instrument(xm_module m, bool played)
{
    xm_instrument second = m.instruments[0];
    second.name = "sampleless";
    second.volume_envelope.clear();
    second.sustain = false;
    m.instruments.push_back(second);
    if (played)
        fixture_cell(m, 1, 0) = {49, 2, 0, 0, 0};  // C-4 on instrument 2
    return patched(m, [](std::vector<uint8_t> &b, size_t at) {
        if (b[at + 4] == 's')
            b[at + SAMPLE_COUNT] = 0;
    });
}

// Effect L (set envelope position) with `position` at position 1, row 0;
// with `plain_second`, a second instrument without an envelope.
std::vector<uint8_t> envelope_position(uint8_t position, bool plain_second)
{
    xm_module m = enveloped_song();
    if (plain_second) {
        xm_instrument plain = m.instruments[0];
        plain.name = "plain";
        plain.volume_envelope.clear();
        plain.sustain = false;
        m.instruments.push_back(plain);
        fixture_cell(m, 2, 0) = {49, 2, 0, 0, 0};  // C-4 on instrument 2
    }
    fixture_cell(m, 1, 0) = {0, 0, 0, 0x15, position};
    return xm_encode(m);
}

std::vector<uint8_t> amiga_table_with_finetune(int8_t finetune)
{
    xm_module m = song_of(3);
    m.instruments[0].finetune = finetune;
    std::vector<uint8_t> bytes = xm_encode(m);
    bytes[MODULE_FLAGS] = 0;  // the Amiga frequency table
    return bytes;
}

// One triangle whose first vertex has x = `x`.
std::string mesh_with_x(const std::string &x)
{
    return "*3DSMAX_ASCIIEXPORT\t200\n*GEOMOBJECT {\n\t*MESH {\n\t\t*MESH_NUMVERTEX 3\n\t\t*MESH_NUMFACES 1\n"
           "\t\t*MESH_VERTEX    0\t" +
           x +
           "\t0.0\t0.0\n\t\t*MESH_VERTEX    1\t1.0\t0.0\t0.0\n\t\t*MESH_VERTEX    2\t0.0\t1.0\t0.0\n"
           "\t\t*MESH_FACE    0:    A:    0 B:    1 C:    2 AB:    1 BC:    1 CA:    1\n\t}\n}\n";
}

// ---- damaged copies of the generated media -----------------------------------

std::vector<uint8_t> media_bytes(const char *file)
{
    std::ifstream in(MEDIA / file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr uint8_t EFFECT_JUMP = 0x0B, EFFECT_BREAK = 0x0D, EFFECT_EXTENDED = 0x0E;

struct cell_edit {
    int position, row, channel;
    uint8_t effect, param;
};

// The show's module with effects written into cells of its patterns.
std::vector<uint8_t> show_module_with(const std::vector<cell_edit> &edits)
{
    std::vector<uint8_t> xm = media_bytes("qelm.xm");
    for (const cell_edit &e : edits)
        xm = xm_with_effect(xm, e.position, e.row, e.channel, e.effect, e.param);
    return xm;
}

// The show's module with a pattern delay of 15 rows (EEF) on every row of its
// last channel: each row lasts 16 times as long, the song some 84 minutes.
std::vector<uint8_t> show_module_delayed_on_every_row()
{
    return xm_edit_cells(media_bytes("qelm.xm"), [](int, int, int channel, xm_raw_cell &cell) {
        if (channel == 9) {
            cell.effect = EFFECT_EXTENDED;
            cell.param = 0xEF;
        }
    });
}

constexpr size_t PCX_HEADER = 128, PCX_PALETTE = 769;

// The title picture changed by `change`.
std::function<void(const fs::path &)> title_picture(std::function<void(std::vector<uint8_t> &)> change)
{
    return [=](const fs::path &p) {
        std::vector<uint8_t> b = media_bytes("n_yoz_de.pcx");
        change(b);
        write_bytes(p, b);
    };
}

// The generated file, grown to 1 GiB without data (a sparse file of a few blocks).
std::function<void(const fs::path &)> sparse_gib(const char *file)
{
    return [=](const fs::path &p) {
        write_bytes(p, media_bytes(file));
        fs::resize_file(p, size_t(1) << 30);
    };
}

// A link to a file of the system that stat calls regular: reading
// /proc/self/mem from its start fails (EIO); /proc/self/pagemap reports no
// size and reads on for hundreds of gigabytes.
std::function<void(const fs::path &)> link_to(const char *file)
{
    return [=](const fs::path &p) { fs::create_symlink(file, p); };
}

const std::string MODULE_TOO_LARGE =
    "bad module data//qelm.xm: it is larger than the 134217728 bytes a module may have\n";

// ---- the cases ---------------------------------------------------------------

struct hostile_case {
    const char *name;
    const char *file;                             // under data
    std::function<void(const fs::path &)> write;  // puts the replacement at the path
    std::string message;                          // the end of standard output (or its last line's start)
};

std::function<void(const fs::path &)> pcx(int w, int h)
{
    return [=](const fs::path &p) { write_pcx(p.string(), w, h, {200, 100, 50}); };
}
std::function<void(const fs::path &)> module(std::function<std::vector<uint8_t>()> bytes)
{
    return [=](const fs::path &p) { write_bytes(p, bytes()); };
}
std::function<void(const fs::path &)> song(int positions, std::vector<int> long_at = {29, 54})
{
    return module([=] { return xm_encode(song_of(positions, long_at)); });
}
std::function<void(const fs::path &)> mesh(const std::string &x)
{
    return [=](const fs::path &p) { write_text(p, mesh_with_x(x)); };
}
void directory(const fs::path &p) { fs::create_directory(p); }
void device(const fs::path &p) { fs::create_symlink("/dev/zero", p); }
void fifo(const fs::path &p) { mkfifo(p.c_str(), 0600); }

std::string too_small(const char *file, const char *size, const char *needed, const char *what)
{
    return std::string("bad picture data//") + file + ": it is " + size + ", and the show reads " + needed +
           " of it as " + what + "\n";
}

const std::string EARTH_PICTURE = "the earth scene's picture and the deformation's source";
const std::string NOT_A_MODULE = std::string("MikMod Error: ") + MikMod_strerror(MMERR_NOT_A_MODULE) + "\n";
const std::string NOT_OPENED = std::string("MikMod Error: ") + MikMod_strerror(MMERR_OPENING_FILE) + "\n";

const std::vector<hostile_case> &cases()
{
    static const std::vector<hostile_case> all = {
        // Pictures smaller than the part the show reads of them.
        {"deformed_picture_1x1", "n_so_wuxo.pcx", pcx(1, 1),
         too_small("n_so_wuxo.pcx", "1x1", "320x200", EARTH_PICTURE.c_str())},
        {"torn_picture_1x1", "n_mur_0.pcx", pcx(1, 1),
         too_small("n_mur_0.pcx", "1x1", "320x200", "the first torn and stretched picture")},
        {"stretched_picture_1x1", "n_mur_1.pcx", pcx(1, 1),
         too_small("n_mur_1.pcx", "1x1", "320x200", "the second stretched picture")},
        {"spiral_source_1x1", "n_bull_1.pcx", pcx(1, 1),
         too_small("n_bull_1.pcx", "1x1", "320x200", "the spiral's source")},
        {"title_one_row_short", "n_yoz_de.pcx", pcx(320, 199),
         too_small("n_yoz_de.pcx", "320x199", "320x200", "the title picture")},
        {"shot_one_column_short", "n_sp_sho.pcx", pcx(89, 90),
         too_small("n_sp_sho.pcx", "89x90", "90x90", "the shot sprite")},
        {"heading_one_row_short", "n_zik.pcx", pcx(150, 99),
         too_small("n_zik.pcx", "150x99", "150x100", "a credits heading")},
        {"credit_one_column_short", "n_vornik.pcx", pcx(159, 120),
         too_small("n_vornik.pcx", "159x120", "160x120", "a credit picture")},
        {"greetings_one_row_short", "n_greets.pcx", pcx(5000, 39),
         too_small("n_greets.pcx", "5000x39", "320x40", "the greetings strip")},
        // Names that are not files count as missing.
        {"picture_is_a_directory", "n_gfx.pcx", directory, "mank le file data//n_gfx.pcx !!"},
        {"picture_is_a_device", "n_yoz_de.pcx", device, "mank le file data//n_yoz_de.pcx !!"},
        {"picture_is_a_fifo", "n_bo_on.pcx", fifo, "mank le file data//n_bo_on.pcx !!"},
        {"raw_picture_is_a_directory", "help.sci", directory, "mank le file data//help.sci !!"},
        {"colour_table_is_a_device", "blood", device, "mank le file data//blood !!"},
        {"mesh_is_a_directory", "n_3d_mi2.ase", directory, "ia pas le file data//n_3d_mi2.ase"},
        {"mesh_is_a_device", "n_3d_ear.ase", device, "ia pas le file data//n_3d_ear.ase"},
        {"module_is_a_directory", "qelm.xm", directory, NOT_OPENED},
        {"module_is_a_fifo", "qelm.xm", fifo, NOT_OPENED},
        // A StoneCracker-packed file: the library's unpacker reads before its buffer.
        {"module_packed_with_s404", "qelm.xm", module([] {
             return std::vector<uint8_t>{'S',  '4',  '0',  '4',  0x3D, 0x00, 0x01, 0x00, 0x06, 0x00, 0x7D,
                                         0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x20, 0x73, 0x65, 0x65,
                                         0x00, 0x3C, 0xFF, 0x00, 0x00, 0x00, 0x29, 0x00, 0x00, 0x20};
         }),
         NOT_A_MODULE},
        // Songs that end before the show's cues.
        {"song_of_one_position", "qelm.xm", song(1),
         "bad module data//qelm.xm: the song has positions 0 to 0; the show waits for position 2\n"},
        {"song_one_position_short", "qelm.xm", song(104),
         "bad module data//qelm.xm: the song has positions 0 to 103; the show waits for position 104\n"},
        {"song_without_the_rows_of_a_cue", "qelm.xm", song(105, {29}),
         "bad module data//qelm.xm: no pattern after position 53 has the 34 rows the show waits for\n"},
        // Instruments the player would follow outside their envelopes.
        {"envelope_sustain_beyond_its_points", "qelm.xm",
         module([] { return envelope_with(VOLUME_SUSTAIN, 200, ENVELOPE_ON | ENVELOPE_SUSTAIN); }),
         "bad module data//qelm.xm: instrument 1: its volume envelope's sustain point 200 is beyond its 4 points\n"},
        {"envelope_loop_start_beyond_its_points", "qelm.xm",
         module([] { return envelope_with(VOLUME_LOOP_START, 4, ENVELOPE_ON | ENVELOPE_LOOP); }),
         "bad module data//qelm.xm: instrument 1: its volume envelope's loop start point 4 is beyond its 4 points\n"},
        {"envelope_loop_end_beyond_its_points", "qelm.xm",
         module([] { return envelope_with(VOLUME_LOOP_END, 255, ENVELOPE_ON | ENVELOPE_LOOP); }),
         "bad module data//qelm.xm: instrument 1: its volume envelope's loop end point 255 is beyond its 4 points\n"},
        {"envelope_flags_left_to_an_empty_envelope", "qelm.xm",
         module([] { return sampleless_second_instrument(enveloped_song(), true); }),
         "bad module data//qelm.xm: instrument 2 (notes without a sample): its volume envelope has 0 points\n"},
        {"envelope_position_beyond_the_points", "qelm.xm", module([] { return envelope_position(40, false); }),
         "bad module data//qelm.xm: pattern 1, channel 2: effect L sets envelope position 40, which the player reads "
         "as a point beyond the 32 an envelope has\n"},
        {"envelope_position_with_an_empty_envelope", "qelm.xm", module([] { return envelope_position(5, true); }),
         "bad module data//qelm.xm: instrument 2: effect L reads the last point of its envelopes, and one of them has "
         "none\n"},
        {"finetune_beyond_the_amiga_table", "qelm.xm", module([] { return amiga_table_with_finetune(112); }),
         "bad module data//qelm.xm: sample 1: its finetune 112 is beyond the Amiga frequency table (at most 111)\n"},
        // Meshes with coordinates the renderer would walk for minutes.
        {"mesh_coordinate_1e9", "n_3d_mi3.ase", mesh("1000000000.0"),
         "\nbad file data//n_3d_mi3.ase: vertex 0: coordinate 1e+09 beyond +-100000\n"},
        {"mesh_coordinate_3e38", "n_3d_ear.ase", mesh("3e38"),
         "\nbad file data//n_3d_ear.ase: vertex 0: coordinate 3e+38 beyond +-100000\n"},
        {"mesh_coordinate_minus_100001", "n_3d_mi2.ase", mesh("-100001"),
         "\nbad file data//n_3d_mi2.ase: vertex 0: coordinate -100001 beyond +-100000\n"},
        {"mesh_coordinate_1e_minus_50", "n_3d_mi3.ase", mesh("1e-50"),
         "\nbad file data//n_3d_mi3.ase: vertex line 0: coordinate 1e-50 is beyond the range of a float\n"},
        // The show's module with jumps that send it round for ever, or for hours.
        {"song_break_then_jump_back", "qelm.xm", module([] {
             return show_module_with({{60, 0, 8, EFFECT_BREAK, 0x01}, {60, 0, 9, EFFECT_JUMP, 0x32}});
         }),
         "bad module data//qelm.xm: the song goes round positions 50 to 59 for ever (from position 50 row 0) and "
         "never passes position 60 row 0, where the show waits\n"},
        {"song_loop_start_then_jump_back", "qelm.xm", module([] {
             return show_module_with({{60, 4, 8, EFFECT_EXTENDED, 0x60}, {60, 5, 9, EFFECT_JUMP, 0x32}});
         }),
         "bad module data//qelm.xm: the song goes round positions 50 to 60 for ever (from position 50 row 0) and "
         "never passes position 60 row 0, where the show waits\n"},
        {"song_round_its_end_for_ever", "qelm.xm", module([] {
             return show_module_with({{104, 2, 8, EFFECT_BREAK, 0x01}, {104, 2, 9, EFFECT_JUMP, 102}});
         }),
         "bad module data//qelm.xm: the song goes round positions 102 to 104 for ever (from position 102 row "},
        {"song_jumps_past_its_cues", "qelm.xm", module([] {
             return show_module_with({{30, 0, 9, EFFECT_JUMP, 104}});
         }),
         "bad module data//qelm.xm: the song ends after position 104 row "},
        {"song_of_many_hours", "qelm.xm", module(show_module_delayed_on_every_row),
         "bad module data//qelm.xm: the song lasts more than 60 minutes: it is at position "},
        // Damaged pictures, refused as decoded.
        {"title_run_of_length_0", "n_yoz_de.pcx", title_picture([](std::vector<uint8_t> &b) { b[PCX_HEADER] = 0xC0; }),
         "bad picture data//n_yoz_de.pcx: a run of length 0 at byte 128\n"},
        {"title_header_and_palette_only", "n_yoz_de.pcx",
         title_picture([](std::vector<uint8_t> &b) { b.erase(b.begin() + PCX_HEADER, b.end() - PCX_PALETTE); }),
         "bad picture data//n_yoz_de.pcx: "},
        {"title_pixel_data_cut_short", "n_yoz_de.pcx", title_picture([](std::vector<uint8_t> &b) {
             b.resize(PCX_HEADER + (b.size() - PCX_HEADER - PCX_PALETTE) / 2);
         }),
         "bad picture data//n_yoz_de.pcx: its pixel data end after "},
        {"title_palette_after_a_stray_byte", "n_yoz_de.pcx",
         title_picture([](std::vector<uint8_t> &b) { b.insert(b.end() - PCX_PALETTE, 1); }),
         "bad picture data//n_yoz_de.pcx: its palette is not where its pixel data end (byte "},
        {"title_of_4_bits", "n_yoz_de.pcx", title_picture([](std::vector<uint8_t> &b) { b[3] = 4; }),
         "bad picture data//n_yoz_de.pcx: it has 4 bits in 1 planes, not 8 bits in 1 or 3\n"},
        {"title_empty", "n_yoz_de.pcx", title_picture([](std::vector<uint8_t> &b) { b.clear(); }),
         "bad picture data//n_yoz_de.pcx: it is not a PCX picture\n"},
        // Files of 1 GiB on a few blocks of disk: refused by their size.
        {"title_sparse_gib", "n_yoz_de.pcx", sparse_gib("n_yoz_de.pcx"),
         "bad picture data//n_yoz_de.pcx: it is larger than the "},
        {"mesh_sparse_gib", "n_3d_ear.ase", sparse_gib("n_3d_ear.ase"),
         "\nbad file data//n_3d_ear.ase: it is larger than the 67108864 bytes a mesh file may have\n"},
        {"module_sparse_gib", "qelm.xm", sparse_gib("qelm.xm"), MODULE_TOO_LARGE},
        // Files whose reads fail, or never end.
        {"title_reads_fail", "n_yoz_de.pcx", link_to("/proc/self/mem"), "mank le file data//n_yoz_de.pcx !!"},
        {"raw_picture_reads_fail", "head.sci", link_to("/proc/self/mem"), "mank le file data//head.sci !!"},
        {"mesh_reads_fail", "n_3d_mi2.ase", link_to("/proc/self/mem"), "ia pas le file data//n_3d_mi2.ase"},
        {"module_reads_fail", "qelm.xm", link_to("/proc/self/mem"), NOT_OPENED},
        {"title_reads_without_end", "n_yoz_de.pcx", link_to("/proc/self/pagemap"),
         "bad picture data//n_yoz_de.pcx: it is not a PCX picture\n"},
        {"mesh_reads_without_end", "n_3d_ear.ase", link_to("/proc/self/pagemap"),
         "\nbad file data//n_3d_ear.ase: it is larger than the 67108864 bytes a mesh file may have\n"},
        {"module_reads_without_end", "qelm.xm", link_to("/proc/self/pagemap"), MODULE_TOO_LARGE},
    };
    return all;
}

void PrintTo(const hostile_case &c, std::ostream *os) { *os << c.name; }

process_run run_in(const char *program, const show_dir &where)
{
    process_run run = in_c_locale(program, where, "32\n");
    run.timeout_seconds = 60;
    return run;
}

struct HostileMedia : ::testing::TestWithParam<hostile_case> {
    void SetUp() override { ASSERT_EQ(media_files(), 33u) << "the generated media belong in " << MEDIA; }
};

// Whether the output ends with `message`, or with a line that begins with it
// (a message whose end depends on the file, such as a byte count).
bool ends_with_message(const std::string &out, const std::string &message)
{
    size_t at = out.rfind(message);
    if (at == std::string::npos)
        return false;
    size_t line_end = out.find('\n', at + message.size());
    return line_end == std::string::npos || line_end == out.size() - 1;
}

std::vector<std::string> files_in(const fs::path &dir)
{
    std::vector<std::string> names;
    for (const fs::directory_entry &e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// The capture also with a video and a preview, whose encoders are running when
// the start-up refuses the file: they are stopped, and no file is left.
TEST_P(HostileMedia, TheShowAndTheCaptureStopWithTheMessageAndStatusOne)
{
    const hostile_case &c = GetParam();
    show_dir dir(c.file);
    c.write(dir.dir.path / "data" / c.file);
    const std::vector<std::pair<const char *, std::vector<std::string>>> runs = {
        {PLONKAVIA, {}},
        {CAPTURE, {}},
        {CAPTURE, {"--video", "v.mp4"}},
        {CAPTURE, {"--preview", "p.webp", "--wav", "w.wav"}},
    };
    for (const auto &[program, args] : runs) {
        process_run run = run_in(program, dir);
        run.args = args;
        process_result r = run_process(run);
        const std::string what = std::string(program) + (args.empty() ? "" : " " + args[0]);
        EXPECT_EQ(r.status, 1) << what << "\n" << r.err;
        EXPECT_TRUE(ends_with_message(r.out, c.message)) << what << " printed:\n" << r.out;
        EXPECT_EQ(r.err.find("terminate called"), std::string::npos) << what << "\n" << r.err;
        EXPECT_EQ(files_in(dir.dir.path), std::vector<std::string>{"data"}) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileMedia, ::testing::ValuesIn(cases()),
                         [](const auto &info) { return std::string(info.param.name); });

// The cue check is enough: the shortest song it accepts takes the show to its
// end, which the capture reaches by itself on its virtual clock.
TEST(HostileMediaSong, TheShortestSongThatPassesRunsTheShowToItsEnd)
{
    show_dir dir("qelm.xm");
    song(105)(dir.dir.path / "data" / "qelm.xm");
    process_result r = run_process(run_in(CAPTURE, dir));
    EXPECT_EQ(r.status, 0) << r.out << r.err;
}

// Jumps, breaks, loops and delays that the player takes through to the end of
// the song: the check that follows the song accepts them, and the capture
// plays the show to its end.
TEST(HostileMediaSong, SongsThatReachTheirEndAreAccepted)
{
    const std::vector<std::pair<const char *, std::vector<cell_edit>>> songs = {
        // A loop start on row 0 leaves no break pending: the backward jump is ignored.
        {"loop start then jump back", {{60, 0, 8, EFFECT_EXTENDED, 0x60}, {60, 1, 9, EFFECT_JUMP, 0x32}}},
        {"loop played twice", {{60, 4, 8, EFFECT_EXTENDED, 0x60}, {60, 8, 8, EFFECT_EXTENDED, 0x62}}},
        {"pattern delays",
         {{40, 0, 9, EFFECT_EXTENDED, 0xE3}, {40, 1, 9, EFFECT_EXTENDED, 0xE3}, {41, 5, 9, EFFECT_EXTENDED, 0xE2}}},
        {"break and jump forward", {{20, 0, 8, EFFECT_BREAK, 0x00}, {20, 0, 9, EFFECT_JUMP, 22}}},
    };
    for (const auto &[what, edits] : songs) {
        show_dir dir("qelm.xm");
        write_bytes(dir.dir.path / "data" / "qelm.xm", show_module_with(edits));
        process_result r = run_process(run_in(CAPTURE, dir));
        EXPECT_EQ(r.status, 0) << what << "\n" << r.out << r.err;
        EXPECT_NE(r.err.find(" recorded"), std::string::npos) << what << ": the summary of a whole run\n" << r.err;
    }
}

// An instrument slot without a sample is common and harmless while no pattern
// selects it.
TEST(HostileMediaSong, AnEmptyInstrumentNoPatternSelectsIsAccepted)
{
    show_dir dir("qelm.xm");
    write_bytes(dir.dir.path / "data" / "qelm.xm", sampleless_second_instrument(enveloped_song(105), false));
    process_result r = run_process(run_in(CAPTURE, dir));
    EXPECT_EQ(r.status, 0) << r.out << r.err;
}
