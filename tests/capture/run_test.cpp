// The capture program run as a user runs it: the files it writes, their
// agreement with the show's frames, and its errors.
#include <gtest/gtest.h>

#include <regex>

#include "capture_run.h"

namespace {

TEST(CaptureRecording, ShowRunsToItsFarewellByItself)
{
    EXPECT_NE(slurp(recording / "stdout.txt").find("voila c'est fini"), std::string::npos);
}

TEST(CaptureRecording, SoundTrackLastsExactlyAsLongAsTheFrames)
{
    std::string summary = slurp(recording / "stderr.txt");
    long frames = frames_in(summary);
    int rate = rate_in(summary);
    ASSERT_GE(rate, 10) << summary;
    ASSERT_GT(frames, rate * 60L * 5);  // the module lasts five minutes or more
    std::string wav = slurp(recording / "show.wav");
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le16(wav, 20), 1);  // PCM
    EXPECT_EQ(le16(wav, 22), 2);  // stereo
    EXPECT_EQ(le32(wav, 24), 22050u);
    EXPECT_EQ(le16(wav, 34), 8);
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(le32(wav, 40), uint32_t(samples_of(frames, rate) * 2)) << "frame f ends at sample (f + 1) x 22050 / rate";
    EXPECT_EQ(le32(wav, 4), uint32_t(36 + samples_of(frames, rate) * 2));
    EXPECT_EQ(wav.size(), 44 + size_t(samples_of(frames, rate)) * 2);
    size_t loud = 0;
    for (size_t i = 44; i < wav.size(); i++)
        loud += std::abs(int(uint8_t(wav[i])) - 0x80) > 16;
    EXPECT_GT(loud, wav.size() / 100) << "the sound track holds music, not silence";
}

// One panel for each picture a viewer tells apart, in rows of five tiles with
// a label strip under each: no two panels alike. A picture shown again, as the
// strips sliding over the same wall, differs from the first by about 1 per
// channel on average; the darkest distinct pair, the waves and the head in
// the bump scene's maroon, by about 9.
TEST(CaptureRecording, StoryboardPanelsAreAllDifferent)
{
    std::string err = slurp(recording / "stderr.txt");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(err, m, std::regex("storyboard of (\\d+) sections")));
    const int tiles = std::stoi(m[1]);
    EXPECT_GE(tiles, 16) << "every scene, and the turns within them";
    const int columns = 5, tile_w = 320 + 4, tile_h = 200 + 16 + 4;
    const int w = 4 + columns * tile_w, h = 4 + (tiles + columns - 1) / columns * tile_h;
    std::string png = slurp(recording / "board.png");
    ASSERT_GE(png.size(), 24u);
    ASSERT_EQ(png.substr(1, 3), "PNG");
    auto be32 = [&](size_t at) {
        return uint32_t(uint8_t(png[at])) << 24 | uint8_t(png[at + 1]) << 16 | uint8_t(png[at + 2]) << 8 |
               uint8_t(png[at + 3]);
    };
    EXPECT_EQ(be32(16), uint32_t(w));
    EXPECT_EQ(be32(20), uint32_t(h));

    const fs::path raw = recording / "board.rgb";
    std::string cmd = "convert '" + (recording / "board.png").string() + "' -depth 8 'rgb:" + raw.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string rgb = slurp(raw);
    ASSERT_EQ(rgb.size(), size_t(w) * h * 3);
    auto difference = [&](int a, int b) {
        double sum = 0;
        for (int y = 0; y < 200; y++)
            for (int x = 0; x < 320 * 3; x++) {
                auto at = [&](int t) {
                    size_t row = size_t(4 + t / columns * tile_h + y), col = size_t(4 + t % columns * tile_w) * 3 + x;
                    return int(uint8_t(rgb[row * w * 3 + col]));
                };
                sum += std::abs(at(a) - at(b));
            }
        return sum / (320 * 200 * 3);
    };
    constexpr double ALIKE = 5;
    for (int a = 0; a < tiles; a++)
        for (int b = a + 1; b < tiles; b++)
            EXPECT_GT(difference(a, b), ALIKE) << "panels " << a + 1 << " and " << b + 1 << " look alike";
}

// The README gives the show's length once, as M:SS: that of the recording.
TEST(CaptureRecording, TheReadmeSaysHowLongTheShowIs)
{
    std::smatch m;
    std::string summary = slurp(recording / "stderr.txt");
    ASSERT_TRUE(std::regex_search(summary, m, std::regex("(\\d+):(\\d+)\\.\\d+ of show"))) << summary;
    const std::string length = m[1].str() + ":" + m[2].str();
    std::string readme = slurp(fs::path(PLK_SOURCE_DIR) / "README.md");
    ASSERT_TRUE(std::regex_search(readme, m, std::regex("a self-running show of (\\d+:\\d\\d)")))
        << "the README does not say how long the show is";
    EXPECT_EQ(m[1].str(), length) << "the README's length is not the show's";
}

// One line a frame, numbered from 0, at frame / rate seconds, the song
// position never going back; its CRCs are those of the stills of the same frames.
TEST(CaptureRecording, TimelineHasALineForEveryFrame)
{
    std::string summary = slurp(recording / "stderr.txt");
    long frames = frames_in(summary);
    int rate = rate_in(summary);
    EXPECT_EQ(slurp(recording / "show.csv").substr(0, 30), "frame,time,position,row,crc32\n");
    std::vector<std::string> lines = timeline_lines(recording / "show.csv");
    ASSERT_EQ(long(lines.size()), frames);
    const std::regex form("(\\d+),(\\d+)\\.(\\d{6}),(\\d+),(\\d+),0x[0-9a-f]{8}");
    int last_pos = 0;
    for (long f = 0; f < frames; f++) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[f], m, form)) << lines[f];
        ASSERT_EQ(std::stol(m[1]), f);
        long micros = std::stol(m[2]) * 1000000 + std::stol(m[3]);
        ASSERT_EQ(micros, f * 1000000 / rate) << lines[f];
        int pos = std::stoi(m[4]);
        ASSERT_GE(pos, last_pos) << "the song plays once, never going back: " << lines[f];
        last_pos = pos;
    }
    EXPECT_EQ(column(lines.back(), 2), "104") << "the show ends by itself at its last cue";
}

TEST(CaptureRecording, TimelineCrcsAreThoseOfTheStills)
{
    std::vector<std::string> lines = timeline_lines(recording / "show.csv");
    std::smatch m;
    std::string err = slurp(recording / "stderr.txt");
    ASSERT_TRUE(std::regex_search(err, m, std::regex("still 1 is frame (\\d+), position 52 row 0")));
    for (auto [png, frame] : {std::pair<const char *, long>{"at-52-0.png", std::stol(m[1])}, {"at-1200.png", 1200}}) {
        int w = 0, h = 0;
        std::vector<uint32_t> pixels = read_png(recording / png, w, h);
        ASSERT_EQ(w, 320) << png;
        ASSERT_EQ(h, 200) << png;
        ASSERT_LT(frame, long(lines.size()));
        EXPECT_EQ(crc_text(pixels), column(lines[frame], 4)) << png << " against " << lines[frame];
    }
}

// The still asked for at a song position is the frame on screen then: asked
// for again by its frame number, in a second run, it is the same to the byte,
// and so is the whole sound track.
TEST(CaptureRecording, StillAtASongPositionIsThatFrameAndRunsRepeat)
{
    std::string err = slurp(recording / "stderr.txt");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(err, m, std::regex("still 1 is frame (\\d+), position (\\d+) row (\\d+)")));
    EXPECT_EQ(m[2], "52");
    EXPECT_EQ(m[3], "0");
    fs::path dir = scratch("repeat");
    capture_result r = capture(dir, "--still " + m[1].str() + "=again.png --wav again.wav" + built_media);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(frames_in(r.err), frames_in(err));
    EXPECT_TRUE(slurp(dir / "again.png") == slurp(recording / "at-52-0.png"));
    EXPECT_TRUE(slurp(dir / "again.wav") == slurp(recording / "show.wav"));
}

struct error_case {
    const char *name;
    const char *args;
    const char *env;
    int status;
    const char *message;
};

void PrintTo(const error_case &c, std::ostream *os) { *os << c.name; }

// A copy of the generated media without the module: the show stops at start-up.
std::string media_without_module(const std::string &name)
{
    fs::path media = scratch(name + "-media");
    fs::create_directory(media / "data");
    for (const fs::directory_entry &e : fs::directory_iterator(fs::path(PLK_BINARY_DIR) / "data"))
        if (e.path().filename() != "qelm.xm")
            fs::create_symlink(e.path(), media / "data" / e.path().filename());
    return media.string();
}

class CaptureErrors : public testing::TestWithParam<error_case> {};

TEST_P(CaptureErrors, SayWhatIsWrongAndLeaveNothingBehind)
{
    const error_case &c = GetParam();
    fs::path dir = scratch(c.name);
    std::string args = c.args;
    if (args.find("MEDIA") != std::string::npos)
        args = std::regex_replace(args, std::regex("MEDIA"), media_without_module(c.name));
    capture_result r = capture(dir, args, c.env);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << r.out << r.err;
    EXPECT_EQ(files_left(dir), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, CaptureErrors,
                         testing::Values(error_case{"no_ffmpeg", "--video show.mp4", "PATH=/nonexistent", 1,
                                                    "ffmpeg not found"},
                                         error_case{"unwritable", "--wav out.wav --still 3=/nonexistent/x.png", "", 1,
                                                    "cannot write /nonexistent/x.png"},
                                         error_case{"bad_option", "--wav", "", 2, "Try 'plonkavia-capture --help'"},
                                         error_case{"empty_output_name", "--wav w.wav --timeline ''", "", 2,
                                                    "--timeline wants a file name, got an empty one"},
                                         error_case{"no_media", "--wav out.wav --media /nonexistent", "", 1,
                                                    "no media in /nonexistent/data"},
                                         error_case{"start_up_fails", "--wav out.wav --storyboard b.png --media MEDIA",
                                                    "", 1, "MikMod Error: "}),
                         [](const testing::TestParamInfo<error_case> &i) { return std::string(i.param.name); });

TEST(CaptureHelp, PrintsTheOptions)
{
    capture_result r = capture(scratch("help"), "--help");
    EXPECT_EQ(r.status, 0);
    for (const char *option : {"--video", "--native", "--wav", "--still", "--storyboard", "--depth", "--keys"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    for (const char *option : {"--timeline", "--from", "--to", "--fps", "--quality", "--size", "--preview"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

}  // namespace
