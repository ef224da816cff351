// The capture program run as a user runs it: the files it writes, their
// agreement with the show's frames, and its errors.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/frame_rate.h"

namespace fs = std::filesystem;

namespace {

struct result {
    int status;
    std::string out, err;
};

std::string slurp(const fs::path &p)
{
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

fs::path scratch(const std::string &name)
{
    fs::path dir = fs::path(PLK_BINARY_DIR) / "capture-scratch" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Runs the capture program with `args` (shell words) in `dir`.
result capture(const fs::path &dir, const std::string &args, const std::string &env = "")
{
    std::string cmd =
        "cd '" + dir.string() + "' && " + env + " '" CAPTURE_BIN "' " + args + " >stdout.txt 2>stderr.txt </dev/null";
    int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir / "stdout.txt"), slurp(dir / "stderr.txt")};
}

long frames_in(const std::string &summary)
{
    std::smatch m;
    return std::regex_search(summary, m, std::regex("plonkavia-capture: (\\d+) frames")) ? std::stol(m[1]) : -1;
}

uint32_t le32(const std::string &b, size_t at)
{
    return uint8_t(b[at]) | uint8_t(b[at + 1]) << 8 | uint8_t(b[at + 2]) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}

uint16_t le16(const std::string &b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

const fs::path recording = CAPTURE_OUT;
const std::string built_media = std::string(" --media '") + PLK_BINARY_DIR + "' ";

TEST(CaptureRecording, ShowRunsToItsFarewellByItself)
{
    EXPECT_NE(slurp(recording / "stdout.txt").find("voila c'est fini"), std::string::npos);
}

TEST(CaptureRecording, SoundTrackLastsExactlyAsLongAsTheFrames)
{
    long frames = frames_in(slurp(recording / "stderr.txt"));
    ASSERT_GT(frames, DEFAULT_FRAME_RATE * 60L * 5);  // the module lasts five minutes or more
    std::string wav = slurp(recording / "show.wav");
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le16(wav, 20), 1);  // PCM
    EXPECT_EQ(le16(wav, 22), 2);  // stereo
    EXPECT_EQ(le32(wav, 24), 22050u);
    EXPECT_EQ(le16(wav, 34), 8);
    EXPECT_EQ(wav.substr(36, 4), "data");
    // frame f ends at sample frame floor((f + 1) x 22050 / rate)
    const long samples = frames * 22050 / DEFAULT_FRAME_RATE;
    EXPECT_EQ(le32(wav, 40), uint32_t(samples * 2))
        << "one second of stereo samples per " << DEFAULT_FRAME_RATE << " frames";
    EXPECT_EQ(wav.size(), 44 + size_t(samples) * 2);
    size_t loud = 0;
    for (size_t i = 44; i < wav.size(); i++)
        loud += std::abs(int(uint8_t(wav[i])) - 0x80) > 16;
    EXPECT_GT(loud, wav.size() / 100) << "the sound track holds music, not silence";
}

TEST(CaptureRecording, StoryboardHasOneTilePerSection)
{
    std::string err = slurp(recording / "stderr.txt");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(err, m, std::regex("storyboard of (\\d+) sections")));
    int tiles = std::stoi(m[1]);
    EXPECT_EQ(tiles, 29) << "every section of the eight scenes, in order";
    std::string png = slurp(recording / "board.png");
    ASSERT_GE(png.size(), 24u);
    ASSERT_EQ(png.substr(1, 3), "PNG");
    auto be32 = [&](size_t at) {
        return uint32_t(uint8_t(png[at])) << 24 | uint8_t(png[at + 1]) << 16 | uint8_t(png[at + 2]) << 8 |
               uint8_t(png[at + 3]);
    };
    const int columns = 5, tile_w = 320 + 4, tile_h = 200 + 16 + 4;
    EXPECT_EQ(be32(16), uint32_t(4 + columns * tile_w));
    EXPECT_EQ(be32(20), uint32_t(4 + (tiles + columns - 1) / columns * tile_h));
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
    result r = capture(dir, "--still " + m[1].str() + "=again.png --wav again.wav" + built_media);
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
    result r = capture(dir, args, c.env);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << r.out << r.err;
    for (const fs::directory_entry &e : fs::directory_iterator(dir))
        EXPECT_TRUE(e.path().filename() == "stdout.txt" || e.path().filename() == "stderr.txt")
            << "left behind: " << e.path();
}

INSTANTIATE_TEST_SUITE_P(Cases, CaptureErrors,
                         testing::Values(error_case{"no_ffmpeg", "--video show.mp4", "PATH=/nonexistent", 1,
                                                    "ffmpeg not found"},
                                         error_case{"unwritable", "--wav out.wav --still 3=/nonexistent/x.png", "", 1,
                                                    "cannot write /nonexistent/x.png"},
                                         error_case{"bad_option", "--wav", "", 2, "Try 'plonkavia-capture --help'"},
                                         error_case{"no_media", "--wav out.wav --media /nonexistent", "", 1,
                                                    "no media in /nonexistent/data"},
                                         error_case{"start_up_fails", "--wav out.wav --storyboard b.png --media MEDIA",
                                                    "", 1, "MikMod Error: "}),
                         [](const testing::TestParamInfo<error_case> &i) { return std::string(i.param.name); });

TEST(CaptureHelp, PrintsTheOptions)
{
    result r = capture(scratch("help"), "--help");
    EXPECT_EQ(r.status, 0);
    for (const char *option : {"--video", "--native", "--wav", "--still", "--storyboard", "--depth", "--keys"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

std::string probe(const fs::path &file, const std::string &entries)
{
    std::string cmd = "ffprobe -v error -show_entries " + entries + " -of default=noprint_wrappers=1 '" +
                      file.string() + "' > '" + file.string() + ".probe'";
    return std::system(cmd.c_str()) == 0 ? slurp(file.string() + ".probe") : "";
}

struct video_case {
    const char *name;
    const char *extra;
    const char *size;  // "width=...\nheight=..."
    const char *aspect;
};

void PrintTo(const video_case &c, std::ostream *os) { *os << c.name; }

class CaptureVideo : public testing::TestWithParam<video_case> {};

// A short run (Esc held from the first frame hurries every scene along)
// encoded to a video: its size, aspect, rate, sound and length.
TEST_P(CaptureVideo, HoldsTheFramesAndTheSound)
{
    const video_case &c = GetParam();
    fs::path dir = scratch(c.name);
    result r = capture(dir, "--keys esc=0-100000000 --video show.mkv " + built_media + c.extra);
    ASSERT_EQ(r.status, 0) << r.err;
    long frames = frames_in(r.err);
    std::string video = probe(dir / "show.mkv", "stream=codec_type,width,height,sample_aspect_ratio,r_frame_rate");
    EXPECT_NE(video.find(c.size), std::string::npos) << video;
    EXPECT_NE(video.find(std::string("sample_aspect_ratio=") + c.aspect), std::string::npos) << video;
    EXPECT_NE(video.find("r_frame_rate=" + std::to_string(DEFAULT_FRAME_RATE) + "/1"), std::string::npos) << video;
    EXPECT_NE(video.find("codec_type=audio"), std::string::npos) << video;
    std::string duration = probe(dir / "show.mkv", "format=duration");
    ASSERT_EQ(duration.rfind("duration=", 0), 0u) << duration;
    EXPECT_NEAR(std::stod(duration.substr(9)), double(frames) / DEFAULT_FRAME_RATE, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CaptureVideo,
                         testing::Values(video_case{"scaled", "", "width=1600\nheight=1200", "1:1"},
                                         video_case{"native", "--native", "width=320\nheight=200", "5:6"}),
                         [](const testing::TestParamInfo<video_case> &i) { return std::string(i.param.name); });

}  // namespace
