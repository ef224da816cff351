// The video at each quality level and size, and the preview: short runs (Esc
// held from the first frame hurries every scene along), read back by ffprobe.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

#include "capture_run.h"

namespace {

struct video_case {
    const char *name;
    const char *extra;
    const char *file;
    const char *streams;  // what ffprobe must report, line by line in this order
};

void PrintTo(const video_case &c, std::ostream *os) { *os << c.name; }

class CaptureVideo : public testing::TestWithParam<video_case> {};

TEST_P(CaptureVideo, HoldsTheFramesAndTheSound)
{
    const video_case &c = GetParam();
    fs::path dir = scratch(std::string("video-") + c.name);
    capture_result r = capture(dir, std::string("--keys esc=0-100000000 --video ") + c.file + built_media + c.extra);
    ASSERT_EQ(r.status, 0) << r.err;
    long frames = frames_in(r.err);
    int rate = rate_in(r.err);
    std::string video = probe(dir / c.file, "stream=codec_type,codec_name,width,height,sample_aspect_ratio,pix_fmt,"
                                            "r_frame_rate");
    std::string expected = c.streams;
    expected = expected.replace(expected.find("RATE"), 4, std::to_string(rate));
    EXPECT_EQ(video.substr(0, expected.size()), expected) << video;
    EXPECT_NE(video.find("codec_type=audio"), std::string::npos) << video;
    std::string duration = probe(dir / c.file, "format=duration");
    ASSERT_EQ(duration.rfind("duration=", 0), 0u) << duration;
    EXPECT_NEAR(std::stod(duration.substr(9)), double(frames) / rate, 0.1);
    EXPECT_EQ(files_left(dir), std::vector<std::string>{c.file}) << "no temporary file stays";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, CaptureVideo,
    testing::Values(video_case{"share", "", "show.mp4",
                               "codec_name=h264\ncodec_type=video\nwidth=1600\nheight=1200\nsample_aspect_ratio=1:1\n"
                               "pix_fmt=yuv444p\nr_frame_rate=RATE/1\n"},
                    video_case{"share_4k", "--size 3200x2400", "show.mp4",
                               "codec_name=h264\ncodec_type=video\nwidth=3200\nheight=2400\nsample_aspect_ratio=1:1\n"
                               "pix_fmt=yuv444p\nr_frame_rate=RATE/1\n"},
                    video_case{"archive", "--quality archive", "show.mkv",
                               "codec_name=h264\ncodec_type=video\nwidth=1600\nheight=1200\nsample_aspect_ratio=1:1\n"
                               "pix_fmt=gbrp\nr_frame_rate=RATE/1\n"},
                    video_case{"native", "--native", "show.mkv",
                               "codec_name=h264\ncodec_type=video\nwidth=320\nheight=200\nsample_aspect_ratio=5:6\n"
                               "pix_fmt=yuv444p\nr_frame_rate=RATE/1\n"}),
    [](const testing::TestParamInfo<video_case> &i) { return std::string(i.param.name); });

// The archive level is lossless: every decoded frame is the show's, CRC for
// CRC, in order. On several cores the video is made of 2-s segments joined
// together: a clip that starts in the middle of the show and spans several of
// them must come out as exactly its frames too.
struct exact_case {
    const char *name;
    const char *range;
};

void PrintTo(const exact_case &c, std::ostream *os) { *os << c.name; }

class CaptureArchive : public testing::TestWithParam<exact_case> {};

TEST_P(CaptureArchive, FramesAreTheShowsExactly)
{
    const exact_case &c = GetParam();
    fs::path dir = scratch(std::string("video-archive-") + c.name);
    capture_result r = capture(
        dir, std::string(c.range) + " --video show.mkv --native --quality archive --timeline show.csv" + built_media);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines = timeline_lines(dir / "show.csv");
    std::string cmd = "ffmpeg -v error -i '" + (dir / "show.mkv").string() +
                      "' -fps_mode passthrough -f rawvideo -pix_fmt bgr0 '" + (dir / "frames.raw").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string raw = slurp(dir / "frames.raw");
    const size_t frame_bytes = 320 * 200 * 4;
    ASSERT_EQ(raw.size(), lines.size() * frame_bytes);
    for (size_t f = 0; f < lines.size(); f++) {
        std::vector<uint32_t> pixels(320 * 200);
        for (size_t i = 0; i < pixels.size(); i++)
            pixels[i] = le32(raw, f * frame_bytes + 4 * i) & 0xFFFFFF;  // ffmpeg sets the pad byte
        ASSERT_EQ(crc_text(pixels), column(lines[f], 4)) << "frame " << f;
    }
    std::string duration = probe(dir / "show.mkv", "format=duration");
    ASSERT_EQ(duration.rfind("duration=", 0), 0u) << duration;
    EXPECT_NEAR(std::stod(duration.substr(9)), double(lines.size()) / rate_in(r.err), 0.1) << "sound and frames";
    std::vector<std::string> left = files_left(dir);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"frames.raw", "show.csv", "show.mkv"})) << "no segment stays";
}

INSTANTIATE_TEST_SUITE_P(Runs, CaptureArchive,
                         testing::Values(exact_case{"whole_run", "--keys esc=0-100000000"},
                                         exact_case{"clip_of_several_segments", "--from 1000 --to 1400"}),
                         [](const testing::TestParamInfo<exact_case> &i) { return std::string(i.param.name); });

// The GIF preview is 320x200, loops, and keeps every colour of a frame that
// has at most 256: each such decoded frame is one of the run's frames exactly
// (a palette of its own per frame); the program counts the others.
TEST(CapturePreview, GifFramesAreTheShowsOwn)
{
    fs::path dir = scratch("preview-gif");
    capture_result r = capture(dir, "--preview loop.gif --timeline show.csv" + built_media);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(probe(dir / "loop.gif", "stream=codec_name,width,height"), "codec_name=gif\nwidth=320\nheight=200\n");
    std::set<std::string> shown;
    for (const std::string &line : timeline_lines(dir / "show.csv"))
        shown.insert(column(line, 4));
    std::string cmd = "ffmpeg -v error -i '" + (dir / "loop.gif").string() +
                      "' -fps_mode passthrough -f rawvideo -pix_fmt bgr0 '" + (dir / "frames.raw").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string raw = slurp(dir / "frames.raw");
    const size_t frame_bytes = 320 * 200 * 4;
    size_t exact = 0, frames = raw.size() / frame_bytes;
    EXPECT_GT(frames, 100u) << "a few seconds of every scene";
    for (size_t f = 0; f < frames; f++) {
        std::vector<uint32_t> pixels(320 * 200);
        for (size_t i = 0; i < pixels.size(); i++)
            pixels[i] = le32(raw, f * frame_bytes + 4 * i) & 0xFFFFFF;
        exact += shown.count(crc_text(pixels));
    }
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.err, m, std::regex("preview of (\\d+) frames, (\\d+) of more than 256 colours")))
        << r.err;
    EXPECT_EQ(std::stoul(m[1]), frames);
    EXPECT_EQ(exact, frames - std::stoul(m[2])) << "frames whose colours changed";
    EXPECT_NE(slurp(dir / "loop.gif").find("NETSCAPE2.0"), std::string::npos) << "it loops";
}

// The WebP preview is an animation on a 320x200 canvas that loops, its frames
// compressed lossily (a loop of every scene small enough for a web page).
TEST(CapturePreview, WebpIsALossyLoop)
{
    fs::path dir = scratch("preview-webp");
    capture_result r = capture(dir, "--preview loop.webp" + built_media);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string cmd = "webpinfo '" + (dir / "loop.webp").string() + "' > '" + (dir / "info.txt").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string info = slurp(dir / "info.txt");
    EXPECT_NE(info.find("Animation: 1"), std::string::npos);
    EXPECT_NE(info.find("Canvas size 320 x 200"), std::string::npos);
    EXPECT_NE(info.find("Loop count      : 0"), std::string::npos) << "0 = for ever";
    size_t frames = 0, lossy = 0;
    for (size_t at = info.find("Chunk ANMF"); at != std::string::npos; at = info.find("Chunk ANMF", at + 1))
        frames++;
    for (size_t at = info.find("Format: Lossy"); at != std::string::npos; at = info.find("Format: Lossy", at + 1))
        lossy++;
    EXPECT_GT(frames, 50u);
    EXPECT_EQ(lossy, frames);
}

}  // namespace
