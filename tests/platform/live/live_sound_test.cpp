// The live show as a listener meets it: the real program in a window of an X
// server of its own, its sound through a PulseAudio server of the test's own
// into a null sink whose monitor is recorded with the time every sample frame
// was played. The capture's timeline and sound track of the same show say
// which picture goes with which sound: at every section change of the first
// 90 s the live picture must appear within 40 ms of its sound; with every core
// loaded the recording may have no silence the capture's has not; and Ctrl+C
// takes the window and the sound away at once and ends with the farewell.
#include "capture/sections.h"
#include "core/run_process.h"
#include "core/show_dir.h"
#include "pulse_session.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr int RATE = 22050;
// The capture at its finest frame rate: the first of its frames that shows a
// row comes within 8.3 ms of the row's first tick; its sound track is the same
// at every rate.
constexpr int CAPTURE_FPS = 120;
constexpr int64_t MS = 1000000;
constexpr int SHOW_SECONDS = 90;
constexpr uint8_t SILENCE = 0x80;

struct timeline_line {
    long frame;
    double time;
    int pos, row;
    uint32_t crc;
};

std::vector<timeline_line> read_timeline(const fs::path &file)
{
    std::vector<timeline_line> lines;
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        timeline_line t{};
        if (std::sscanf(line.c_str(), "%ld,%lf,%d,%d,%x", &t.frame, &t.time, &t.pos, &t.row, &t.crc) == 5)
            lines.push_back(t);
    }
    return lines;
}

std::vector<uint8_t> read_wav_samples(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    constexpr size_t HEADER = 44;
    return bytes.size() > HEADER ? std::vector<uint8_t>(bytes.begin() + HEADER, bytes.end()) : std::vector<uint8_t>{};
}

bool silent_frame(const std::vector<uint8_t> &b, size_t f) { return b[2 * f] == SILENCE && b[2 * f + 1] == SILENCE; }

// Where the sound of frame `from` of `source` is found in `target`: 1024
// frames of it (from the first that are not silence, within a second) looked
// for byte for byte, from frame `near` - 2 s of the target on.
std::optional<size_t> find_frame(const std::vector<uint8_t> &source, size_t from, const std::vector<uint8_t> &target,
                                 size_t near = 0)
{
    constexpr size_t NEEDLE = 1024;
    size_t start = from;
    while (start + NEEDLE < source.size() / 2 && start < from + RATE && silent_frame(source, start))
        start++;
    if (start + NEEDLE >= source.size() / 2)
        return std::nullopt;
    auto needle_begin = source.begin() + long(2 * start), needle_end = needle_begin + long(2 * NEEDLE);
    std::boyer_moore_horspool_searcher searcher(needle_begin, needle_end);
    size_t search_from = near > 2 * RATE ? 2 * (near - 2 * RATE) : 0;
    for (auto at = target.begin() + long(std::min(search_from, target.size())); at != target.end();) {
        auto found = std::search(at, target.end(), searcher);
        if (found == target.end())
            return std::nullopt;
        size_t byte = size_t(found - target.begin());
        if (byte % 2 == 0 && byte / 2 >= start - from)
            return byte / 2 - (start - from);
        at = found + 1;
    }
    return std::nullopt;
}

// The first line at or after the song position and row.
const timeline_line *first_at(const std::vector<timeline_line> &tl, int pos, int row)
{
    for (const timeline_line &t : tl)
        if (t.pos > pos || (t.pos == pos && t.row >= row))
            return &t;
    return nullptr;
}

struct live_run {
    std::vector<timeline_line> shown, captured;
    std::vector<uint8_t> wav;
    sink_recording heard;
    int64_t interrupted_ns = 0, window_gone_ns = 0, ended_ns = 0;
    process_result result;
};

bool window_visible() { return std::system("xdotool search --onlyvisible --name '^plonkavia$' >/dev/null 2>&1") == 0; }

struct LiveSound : ::testing::Test {
    temp_dir scratch;
    std::unique_ptr<pulse_server> server;

    void SetUp() override
    {
        ASSERT_EQ(media_files(), 33u) << "the generated media belong in " << MEDIA;
        server = std::make_unique<pulse_server>(scratch.path / "pulse");
        if (!server->failure.empty())
            GTEST_SKIP() << "no PulseAudio server here: " << server->failure;
    }

    // The capture's timeline and sound, then the show for SHOW_SECONDS under
    // `load` (a command run meanwhile, or empty), then Ctrl+C.
    live_run run(const std::string &load)
    {
        live_run r;
        fs::path capture_tl = scratch.path / "capture.csv", capture_wav = scratch.path / "capture.wav";
        process_run capture;
        capture.program = CAPTURE;
        capture.args = {"--fps", std::to_string(CAPTURE_FPS), "--timeline", capture_tl, "--wav", capture_wav};
        capture.directory = PLK_BINARY_DIR;
        EXPECT_EQ(run_process(capture).status, 0);
        r.captured = read_timeline(capture_tl);
        r.wav = read_wav_samples(capture_wav);

        sink_recorder recorder(server->address);
        EXPECT_TRUE(recorder.ok());
        show_dir dir;
        fs::path shown_tl = scratch.path / "shown.csv";
        process_run show;
        show.program = PLONKAVIA;
        show.args = {"--window", "--depth", "32", "--timeline", shown_tl};
        show.directory = dir.dir.path;
        show.set_env = {{"PULSE_SERVER", server->address}, {"SDL_AUDIODRIVER", "pulseaudio"}};
        show.timeout_seconds = SHOW_SECONDS + 60;
        pid_t loader = -1;
        if (!load.empty()) {
            loader = fork();
            if (loader == 0) {
                execl("/bin/sh", "sh", "-c", load.c_str(), nullptr);
                _exit(127);
            }
        }
        running_process child = start_process(show);
        std::this_thread::sleep_for(std::chrono::seconds(SHOW_SECONDS));
        r.interrupted_ns = monotonic_ns();
        kill(child.pid, SIGINT);
        while (window_visible() && monotonic_ns() - r.interrupted_ns < 5000 * MS)
            std::this_thread::sleep_for(5ms);
        r.window_gone_ns = monotonic_ns();
        r.result = finish_process(child);
        r.ended_ns = monotonic_ns();
        if (loader > 0) {
            kill(loader, SIGTERM);
            waitpid(loader, nullptr, 0);
        }
        std::this_thread::sleep_for(300ms);
        r.heard = recorder.stop();
        r.shown = read_timeline(shown_tl);
        return r;
    }
};

// Ctrl+C: the window gone and the sound silent within 0.4 s, the farewell and
// status 0 within 5 s.
void expect_prompt_end(const live_run &r)
{
    EXPECT_EQ(r.result.status, 0) << r.result.err;
    EXPECT_NE(r.result.out.find("voila c'est fini"), std::string::npos) << r.result.out;
    EXPECT_LE(r.window_gone_ns - r.interrupted_ns, 400 * MS);
    EXPECT_LE(r.ended_ns - r.interrupted_ns, 5000 * MS);
    size_t last_sound = r.heard.frames();
    while (last_sound > 0 && silent_frame(r.heard.bytes, last_sound - 1))
        last_sound--;
    int64_t silent_after = r.heard.played_at_ns(last_sound) - r.interrupted_ns;
    std::printf("after Ctrl+C: window gone %.0f ms, sound silent %.0f ms, ended %.0f ms\n",
                double(r.window_gone_ns - r.interrupted_ns) / MS, double(silent_after) / MS,
                double(r.ended_ns - r.interrupted_ns) / MS);
    EXPECT_LE(silent_after, 400 * MS);
}

TEST_F(LiveSound, PictureMeetsItsSoundAtEverySectionChangeAndCtrlCEndsAtOnce)
{
    live_run r = run("");
    ASSERT_FALSE(r.shown.empty());
    ASSERT_GT(r.heard.frames(), size_t(RATE * SHOW_SECONDS / 2));
    int checked = 0;
    for (int i = 1; i < show_section_count; i++) {
        const section_start &s = show_sections[i];
        const timeline_line *captured = first_at(r.captured, s.pos, s.row);
        const timeline_line *shown = first_at(r.shown, s.pos, s.row);
        ASSERT_NE(captured, nullptr);
        if (captured->time > SHOW_SECONDS - 2 ||
            (i > 0 && show_sections[i - 1].pos == s.pos && show_sections[i - 1].row == s.row))
            continue;
        ASSERT_NE(shown, nullptr) << s.name;
        // The capture shows frame f from f / CAPTURE_FPS s on, with the sound from that sample on.
        std::optional<size_t> heard = find_frame(r.wav, size_t(captured->frame * RATE / CAPTURE_FPS), r.heard.bytes);
        ASSERT_TRUE(heard) << s.name << ": its sound is not in the recording";
        double picture_ms = shown->time * 1000.0;
        double sound_ms = double(r.heard.played_at_ns(*heard)) / MS;
        std::printf("%-22s %3d:%-2d picture - sound %+6.1f ms\n", s.name, s.pos, s.row, picture_ms - sound_ms);
        EXPECT_NEAR(picture_ms, sound_ms, 40.0) << s.name;
        checked++;
    }
    EXPECT_GE(checked, 8);
    // Every new row, not only the sections': how far the picture is from its
    // sound on average, and at worst.
    double sum = 0, worst = 0;
    int rows = 0;
    std::optional<size_t> offset;
    for (size_t i = 1; i < r.shown.size(); i++) {
        const timeline_line &t = r.shown[i], &before = r.shown[i - 1];
        if (t.pos == before.pos && t.row == before.row)
            continue;
        const timeline_line *captured = first_at(r.captured, t.pos, t.row);
        if (!captured || captured->pos != t.pos || captured->row != t.row || captured->time > SHOW_SECONDS - 2)
            continue;
        size_t sample = size_t(captured->frame * RATE / CAPTURE_FPS);
        std::optional<size_t> heard = find_frame(r.wav, sample, r.heard.bytes, offset ? sample + *offset : 0);
        if (!heard)
            continue;
        offset = *heard - sample;
        double d = t.time * 1000.0 - double(r.heard.played_at_ns(*heard)) / MS;
        sum += d;
        worst = std::max(worst, std::abs(d));
        rows++;
    }
    std::printf("over %d new rows: picture - sound %+.1f ms on average, %.1f ms at worst\n", rows, sum / rows, worst);
    expect_prompt_end(r);
}

// Silences of 2 ms or more in the recording between the first and the last
// sound, less those that the capture's sound has at the same place.
TEST_F(LiveSound, NoSilenceTheCaptureHasNotWithEveryCoreLoaded)
{
    unsigned cores = std::thread::hardware_concurrency();
    live_run r = run("exec stress-ng --cpu " + std::to_string(cores) + " --timeout " +
                     std::to_string(SHOW_SECONDS + 10) + " --quiet");
    ASSERT_GT(r.heard.frames(), size_t(RATE * SHOW_SECONDS / 2));
    constexpr size_t SHORTEST = RATE * 2 / 1000;
    size_t first = 0, last = r.heard.frame_played_at(r.interrupted_ns);
    while (first < last && silent_frame(r.heard.bytes, first))
        first++;
    int dropouts = 0, silences = 0;
    for (size_t f = first; f < last;) {
        if (!silent_frame(r.heard.bytes, f)) {
            f++;
            continue;
        }
        size_t start = f;
        while (f < last && silent_frame(r.heard.bytes, f))
            f++;
        size_t length = f - start;
        if (length < SHORTEST || f == last)
            continue;
        silences++;
        // Where the capture's sound stands at the end of this silence: silent too, for as long?
        std::optional<size_t> at = find_frame(r.heard.bytes, f, r.wav);
        bool capture_silent = at && *at >= length;
        for (size_t k = 0; capture_silent && k + 1 < length; k++)
            capture_silent = silent_frame(r.wav, *at - 1 - k);
        if (!capture_silent) {
            dropouts++;
            std::printf("dropout of %.1f ms at %.2f s\n", 1000.0 * double(length) / RATE, double(start) / RATE);
        }
    }
    std::printf("%d silences of 2 ms or more, %d of them not in the capture's sound\n", silences, dropouts);
    EXPECT_EQ(dropouts, 0);
    expect_prompt_end(r);
}

}  // namespace
