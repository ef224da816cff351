// The capture program's command line: what each form means, and the errors.
#include <gtest/gtest.h>

#include <vector>

#include "capture/options.h"

namespace {

std::string parse(std::vector<std::string> args, capture_options &o)
{
    args.insert(args.begin(), "plonkavia-capture");
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return parse_options(int(args.size()), argv.data(), o);
}

TEST(CaptureOptions, LongAndShortFormsFillTheOptions)
{
    capture_options o;
    ASSERT_EQ(parse({"--video=show.mkv", "--native", "-w", "s.wav", "--still", "52:0=a.png", "-s", "1200=b.png",
                     "--storyboard", "board.png", "-d", "16", "--keys=press=120,esc=300-400", "--media", "/tmp/m"},
                    o),
              "");
    EXPECT_EQ(o.video, "show.mkv");
    EXPECT_TRUE(o.native);
    EXPECT_EQ(o.wav, "s.wav");
    EXPECT_EQ(o.storyboard, "board.png");
    EXPECT_EQ(o.depth, 16);
    EXPECT_EQ(o.media, "/tmp/m");
    ASSERT_EQ(o.stills.size(), 2u);
    EXPECT_EQ(o.stills[0].frame, -1);
    EXPECT_EQ(o.stills[0].pos, 52);
    EXPECT_EQ(o.stills[0].row, 0);
    EXPECT_EQ(o.stills[0].file, "a.png");
    EXPECT_EQ(o.stills[1].frame, 1200);
    ASSERT_EQ(o.keys.presses, std::vector<long>{120});
    ASSERT_EQ(o.keys.esc_held.size(), 1u);
    EXPECT_EQ(o.keys.esc_held[0].first, 300);
    EXPECT_EQ(o.keys.esc_held[0].last, 400);
}

TEST(CaptureOptions, DefaultsAnswer32AndWriteNothing)
{
    capture_options o;
    ASSERT_EQ(parse({}, o), "");
    EXPECT_EQ(o.depth, 32);
    EXPECT_TRUE(o.video.empty() && o.wav.empty() && o.storyboard.empty() && o.stills.empty());
    EXPECT_FALSE(o.help);
}

TEST(CaptureOptions, AnyTypedDepthIsPassedOn)
{
    capture_options o;
    ASSERT_EQ(parse({"--depth", "-7"}, o), "");
    EXPECT_EQ(o.depth, -7);
}

struct bad_case {
    const char *name;
    std::vector<std::string> args;
    const char *message_part;
};

void PrintTo(const bad_case &c, std::ostream *os) { *os << c.name; }

class CaptureBadOptions : public testing::TestWithParam<bad_case> {};

TEST_P(CaptureBadOptions, AreRefusedWithAMessage)
{
    capture_options o;
    std::string err = parse(GetParam().args, o);
    EXPECT_NE(err.find(GetParam().message_part), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(Cases, CaptureBadOptions,
                         testing::Values(bad_case{"unknown", {"--colour"}, "unknown option '--colour'"},
                                         bad_case{"missing_argument", {"--wav"}, "needs an argument"},
                                         bad_case{"stray_argument", {"show.mp4"}, "unexpected argument 'show.mp4'"},
                                         bad_case{"depth_not_a_number", {"--depth", "abc"}, "--depth wants a number"},
                                         bad_case{"still_without_file", {"--still", "52:0"}, "WHEN=FILE"},
                                         bad_case{"still_bad_when", {"--still", "x=a.png"}, "neither a frame number"},
                                         bad_case{"still_bad_row", {"--still", "52:=a.png"}, "song position and row"},
                                         bad_case{"keys_bad_item", {"--keys", "press=1,jump=3"}, "'jump=3'"},
                                         bad_case{"keys_reversed_range", {"--keys", "esc=9-3"}, "'esc=9-3'"},
                                         bad_case{"native_alone", {"--native"}, "--native goes with --video"}),
                         [](const testing::TestParamInfo<bad_case> &i) { return std::string(i.param.name); });

}  // namespace
