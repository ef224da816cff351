// The video at each quality level and size, and the preview: short runs (Esc
// held from the first frame hurries every scene along), read back by ffprobe.
#include <gtest/gtest.h>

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

// The archive level is lossless: every decoded frame is the show's, CRC for CRC.
TEST(CaptureVideo, ArchiveFramesAreTheShowsExactly)
{
    fs::path dir = scratch("video-archive-exact");
    capture_result r = capture(dir, "--keys esc=0-100000000 --video show.mkv --native --quality archive "
                                    "--timeline show.csv" +
                                        built_media);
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
}

struct preview_case {
    const char *file, *codec;
};

class CapturePreview : public testing::TestWithParam<preview_case> {};

// The preview is 320x200, loops, and every colour it shows is one of the
// show's: each decoded frame is one of the run's frames exactly.
TEST_P(CapturePreview, IsAShortLoopOfTheShowsOwnFrames)
{
    const preview_case &c = GetParam();
    fs::path dir = scratch(std::string("preview-") + c.codec);
    capture_result r = capture(dir, std::string("--preview ") + c.file + " --timeline show.csv" + built_media);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string info = probe(dir / c.file, "stream=codec_name,width,height");
    EXPECT_EQ(info, std::string("codec_name=") + c.codec + "\nwidth=320\nheight=200\n");
    std::set<std::string> shown;
    for (const std::string &line : timeline_lines(dir / "show.csv"))
        shown.insert(column(line, 4));
    std::string cmd = "ffmpeg -v error -i '" + (dir / c.file).string() +
                      "' -fps_mode passthrough -f rawvideo -pix_fmt bgr0 '" + (dir / "frames.raw").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string raw = slurp(dir / "frames.raw");
    const size_t frame_bytes = 320 * 200 * 4;
    ASSERT_GT(raw.size(), 100 * frame_bytes) << "a few seconds of every scene";
    size_t exact = 0, frames = raw.size() / frame_bytes;
    for (size_t f = 0; f < frames; f++) {
        std::vector<uint32_t> pixels(320 * 200);
        for (size_t i = 0; i < pixels.size(); i++)
            pixels[i] = le32(raw, f * frame_bytes + 4 * i) & 0xFFFFFF;
        exact += shown.count(crc_text(pixels));
    }
    EXPECT_EQ(exact, frames) << "frames whose colours changed";
}

INSTANTIATE_TEST_SUITE_P(Formats, CapturePreview,
                         testing::Values(preview_case{"loop.webp", "webp"}, preview_case{"loop.gif", "gif"}),
                         [](const testing::TestParamInfo<preview_case> &i) { return std::string(i.param.codec); });

}  // namespace
