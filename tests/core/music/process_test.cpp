// The live sound output as a process, through the probe: which driver the
// automatic choice takes, what appears on the console, the position against
// real time, the sound a disk device receives, and the fatal start-up errors.
#include "support/song_fixture.h"

#include "core/run_process.h"
#include "core/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char *OUTPUT_DRIVER = "SDL2 audio output";
constexpr const char *SILENT_DRIVER = "Silence";
constexpr int ROWS = 64;
constexpr int ROW_MS = 20;       // speed 1 at 125 BPM: one tick per row
constexpr int ROW_FRAMES = 441;  // sample frames of a row at 22,050 Hz
constexpr int SAMPLE_RATE = 22050;
constexpr uint8_t SILENCE = 0x80;

struct sighting {
    long ms;
    int position, row;
    long song_ms() const { return long(position * ROWS + row) * ROW_MS; }
};

struct probe_report {
    process_result run;
    std::string driver;
    std::vector<sighting> seen;
};

struct probe_setup {
    std::string module;
    double seconds = 0.5;
    std::vector<std::string> extra_args;
    std::vector<std::pair<std::string, std::string>> set_env;
    std::vector<std::string> unset_env;
};

probe_report run_probe(const probe_setup &p, const temp_dir &dir)
{
    std::string report_path = (dir.path / "report").string();
    process_run run;
    run.program = MUSIC_PROBE;
    run.args = {p.module, std::to_string(p.seconds), report_path};
    run.args.insert(run.args.end(), p.extra_args.begin(), p.extra_args.end());
    run.set_env = p.set_env;
    run.unset_env = p.unset_env;
    run.set_env.push_back({"LC_ALL", "C"});
    probe_report r{run_process(run), {}, {}};
    std::ifstream in(report_path);
    std::string word;
    in >> word;
    std::getline(in >> std::ws, r.driver);
    for (sighting s; in >> s.ms >> s.position >> s.row;)
        r.seen.push_back(s);
    return r;
}

// Four positions of 64 rows, a row every 20 ms: 5.12 s of a held square wave.
std::string real_time_song(const temp_dir &dir)
{
    return write_song(fixture_song({ROWS, ROWS, ROWS, ROWS}, 1, 125), dir.path.string());
}

// No sound device: the output driver finds none and the silent driver takes
// over without a word from the audio libraries it probed; the position stays
// at 0 all the time the music "plays".
TEST(LiveOutput, WithoutDeviceSilentDriverAndNothingPrinted)
{
    temp_dir dir;
    probe_report r = run_probe({real_time_song(dir), 0.5, {}, {}, {"SDL_AUDIODRIVER", "AUDIODEV"}}, dir);
    if (r.driver == OUTPUT_DRIVER)
        GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(0, r.run.status);
    EXPECT_EQ("", r.run.out);
    EXPECT_EQ("", r.run.err);
    EXPECT_EQ(SILENT_DRIVER, r.driver);
    ASSERT_FALSE(r.seen.empty());
    for (const sighting &s : r.seen) {
        EXPECT_EQ(0, s.position) << s.ms << " ms";
        EXPECT_EQ(0, s.row) << s.ms << " ms";
    }
}

std::vector<uint8_t> read_bytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The longest run of silent sample frames between the first and the last
// sound in the recording.
long longest_gap(const std::vector<uint8_t> &raw, size_t first, size_t last)
{
    long longest = 0, run = 0;
    for (size_t f = first; f <= last; f++) {
        bool silent = raw[2 * f] == SILENCE && raw[2 * f + 1] == SILENCE;
        run = silent ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// SDL's disk device stands for a sound card: the output driver is chosen, the
// position advances with real time, never ahead of what the device has taken
// and behind it by no more than the device's buffers (the one it plays and the
// one it fills: 2 x 512 frames), and the recording holds the music without
// gaps from start to end although the main thread never sleeps.
TEST(LiveOutput, DiskDeviceGetsTheMusicInRealTime)
{
    temp_dir dir;
    std::string raw_path = (dir.path / "out.raw").string();
    // The disk device sleeps whole milliseconds per buffer of 512 sample
    // frames (23.2 ms of sound): 24 keeps it at or a little behind real time.
    probe_report r =
        run_probe({real_time_song(dir),
                   1.5,
                   {},
                   {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", raw_path}, {"SDL_DISKAUDIODELAY", "24"}},
                   {}},
                  dir);
    ASSERT_EQ(0, r.run.status) << r.run.err;
    EXPECT_EQ("", r.run.out);
    EXPECT_EQ("", r.run.err);
    EXPECT_EQ(OUTPUT_DRIVER, r.driver);
    ASSERT_GE(r.seen.size(), 10u);

    for (const sighting &s : r.seen) {
        EXPECT_LE(s.song_ms(), s.ms + 100 + ROW_MS) << s.ms << " ms";
        EXPECT_GE(s.song_ms(), s.ms / 2 - 100) << s.ms << " ms";
    }

    std::vector<uint8_t> raw = read_bytes(raw_path);
    size_t frames = raw.size() / 2;
    auto heard = [&](size_t f) { return raw[2 * f] != SILENCE || raw[2 * f + 1] != SILENCE; };
    size_t first = 0, last = frames;
    while (first < frames && !heard(first))
        first++;
    while (last > first && !heard(last - 1))
        last--;
    ASSERT_LT(first, last) << "the recording is silent";
    long music_frames = long(last - first);
    long mixed_frames = (r.seen.back().song_ms() / ROW_MS + 1) * ROW_FRAMES;
    constexpr long DEVICE_BUFFERS = 2 * 512;
    EXPECT_LE(mixed_frames - music_frames, ROW_FRAMES);
    EXPECT_GE(mixed_frames - music_frames, -DEVICE_BUFFERS - ROW_FRAMES);
    EXPECT_GE(music_frames, long(SAMPLE_RATE * 1.5 / 2));
    EXPECT_LT(longest_gap(raw, first, last - 1), SAMPLE_RATE / 100);
}

struct failure_case {
    const char *name;
    std::string module;  // relative to the test's directory, "" = the song
    std::vector<std::string> extra_args;
    std::string expected_out;
};

void PrintTo(const failure_case &c, std::ostream *os) { *os << c.name; }

const failure_case FAILURE_CASES[] = {
    {"OutputDetectedButFailsToOpen", "", {"fail-output-init"}, "Driver error: Could not open sound device.\n"},
    {"MissingModule", "missing.xm", {}, "MikMod Error: Could not open requested file\n"},
    {"NotAModule", "text.xm", {}, "MikMod Error: Module format not recognized\n"},
    {"DirectoryForAModule", "folder", {}, "MikMod Error: Could not open requested file\n"},
    {"TruncatedModule", "truncated.xm", {}, "MikMod Error: Failure loading module pattern\n"},
};

class StartUpFailure : public ::testing::TestWithParam<failure_case> {};

// The message on standard output, nothing on standard error, status 1.
TEST_P(StartUpFailure, MessageAndStatus1)
{
    const failure_case &c = GetParam();
    temp_dir dir;
    std::string song = real_time_song(dir);
    std::vector<uint8_t> bytes = read_bytes(song);
    std::ofstream(dir.path / "text.xm") << "Extended Module? no, a text file\n";
    std::ofstream(dir.path / "truncated.xm", std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), 100);
    std::filesystem::create_directory(dir.path / "folder");
    std::string module = c.module.empty() ? song : (dir.path / c.module).string();
    probe_report r = run_probe({module, 0.1, c.extra_args, {{"SDL_AUDIODRIVER", "dummy"}}, {}}, dir);
    EXPECT_EQ(1, r.run.status);
    EXPECT_EQ(c.expected_out, r.run.out);
    EXPECT_EQ("", r.run.err);
}

INSTANTIATE_TEST_SUITE_P(Music, StartUpFailure, ::testing::ValuesIn(FAILURE_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
