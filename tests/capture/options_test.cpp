// The capture program's command line: what each form means, and the errors.
#include <gtest/gtest.h>

#include <vector>

#include "capture/options.h"

namespace {

// Runs the parser on a command line made of the program name and the given arguments. What comes
// back is the parser's message: an empty string means the line was accepted, and anything else is
// the error text.
std::string parse(std::vector<std::string> args, capture_options &o)
{
    args.insert(args.begin(), "plonkavia-capture");
    // argv holds pointers into the strings of args. The program name therefore has to be inserted
    // before this loop, as a later insert could move the strings and leave the pointers dangling.
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    // The list ends in a null pointer as main()'s argv does, and the count passed below leaves it
    // out.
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
    // An ASSERT rather than an EXPECT, since the lines below index the list.
    ASSERT_EQ(o.stills.size(), 2u);
    // The frame number -1 marks a moment given as a song position, so 52:0 is kept as position 52
    // and row 0 until the show gets there.
    EXPECT_EQ(o.stills[0].when.frame, -1);
    EXPECT_EQ(o.stills[0].when.pos, 52);
    EXPECT_EQ(o.stills[0].when.row, 0);
    EXPECT_EQ(o.stills[0].file, "a.png");
    EXPECT_EQ(o.stills[1].when.frame, 1200);
    // One --keys list fills two fields: press=120 is a single frame, esc=300-400 a first and a
    // last frame.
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
    // Zero stands for no --fps given. The 30 frames a second show only where a time is turned into
    // a frame, as in the time_default_rate case below.
    EXPECT_EQ(o.fps, 0) << "the default rate";
    EXPECT_TRUE(o.video.empty() && o.wav.empty() && o.storyboard.empty() && o.stills.empty());
    EXPECT_TRUE(o.timeline.empty() && o.preview.empty());
    EXPECT_FALSE(o.help || o.has_from || o.has_to);
    EXPECT_EQ(o.quality, video_quality::share);
    EXPECT_EQ(o.width, 1600);
    EXPECT_EQ(o.height, 1200);
}

TEST(CaptureOptions, OutputsAndVideoSettingsAreTaken)
{
    capture_options o;
    ASSERT_EQ(parse({"--video", "v.mkv", "--quality", "archive", "--size", "3200x2400", "-t", "t.csv", "-p", "p.webp",
                     "--fps", "120"},
                    o),
              "");
    EXPECT_EQ(o.timeline, "t.csv");
    EXPECT_EQ(o.preview, "p.webp");
    EXPECT_EQ(o.quality, video_quality::archive);
    EXPECT_EQ(o.width, 3200);
    EXPECT_EQ(o.height, 2400);
    // The highest rate accepted: 121 is among the refused values below.
    EXPECT_EQ(o.fps, 120);
}

// One spelling of WHEN and what it must parse to. An empty fps leaves --fps off the command line,
// so that the default rate applies.
struct moment_case {
    const char *name;
    std::string when, fps;
    long frame;    // -1: a song position
    int pos, row;  // when frame is -1
};

// GoogleTest finds this by its name and the argument's type, and prints the case's name in place
// of the raw bytes of the struct.
void PrintTo(const moment_case &c, std::ostream *os) { *os << c.name; }

class CaptureMoments : public testing::TestWithParam<moment_case> {};

// The three forms of WHEN, the same for --from, --to and --still; a time is the
// frame on screen then, at the rate given (in any order) or the default 30.
TEST_P(CaptureMoments, MeanTheFrameOrPositionGiven)
{
    const moment_case &c = GetParam();
    capture_options o;
    // The same text goes through two options, so a form understood by one and not by the other
    // fails here.
    std::vector<std::string> args = {"--from", c.when, "--still", c.when + "=s.png"};
    if (!c.fps.empty())
        args.insert(args.begin(), {"--fps", c.fps});
    ASSERT_EQ(parse(args, o), "");
    ASSERT_TRUE(o.has_from);
    for (const moment &m : {o.from, o.stills[0].when}) {
        EXPECT_EQ(m.frame, c.frame);
        // For a frame or a time the zeros in the table's pos and row are only fillers and are not
        // compared.
        if (c.frame < 0) {
            EXPECT_EQ(m.pos, c.pos);
            EXPECT_EQ(m.row, c.row);
        }
        // The moment keeps WHEN as it was typed, for --still without the "=s.png" after it.
        EXPECT_EQ(m.text, c.when);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, CaptureMoments,
                         testing::Values(moment_case{"frame", "1200", "", 1200, 0, 0},
                                         moment_case{"first_frame", "0", "", 0, 0, 0},
                                         moment_case{"song_position", "52:0", "", -1, 52, 0},
                                         moment_case{"song_row", "29:33", "", -1, 29, 33},
                                         moment_case{"time_default_rate", "2:05.5", "", 3765, 0, 0},
                                         moment_case{"time_at_70", "0:01.0", "70", 70, 0, 0},
                                         moment_case{"time_between_frames", "0:00.05", "30", 1, 0, 0},
                                         moment_case{"time_in_milliseconds", "1:00.999", "10", 609, 0, 0}),
                         [](const testing::TestParamInfo<moment_case> &i) { return std::string(i.param.name); });

// A negative number is taken as the argument of --depth, not as another option, and the parser
// sets no range. Only text that is not a number is refused, as in depth_not_a_number below.
TEST(CaptureOptions, AnyTypedDepthIsPassedOn)
{
    capture_options o;
    ASSERT_EQ(parse({"--depth", "-7"}, o), "");
    EXPECT_EQ(o.depth, -7);
}

// A command line that must be refused, with a piece of the message that tells this error from the
// others.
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
    // An accepted line gives an empty string, in which no message part is found, so a missing
    // refusal fails the test too.
    std::string err = parse(GetParam().args, o);
    EXPECT_NE(err.find(GetParam().message_part), std::string::npos) << err;
}

// An option with nothing after it and one with an empty value are separate errors: "--wav" needs
// an argument, "--wav=" has one that is empty. In from_equals_to the two ends are written
// differently but meet: 0:10.0 at the default 30 is frame 300, the same as --to. Positions are
// compared with positions and frames with frames.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaptureBadOptions,
    testing::Values(
        bad_case{"unknown", {"--colour"}, "unknown option '--colour'"},
        bad_case{"missing_argument", {"--wav"}, "needs an argument"},
        bad_case{"stray_argument", {"show.mp4"}, "unexpected argument 'show.mp4'"},
        bad_case{"depth_not_a_number", {"--depth", "abc"}, "--depth wants a number"},
        bad_case{"still_without_file", {"--still", "52:0"}, "WHEN=FILE"},
        bad_case{"still_bad_when", {"--still", "x=a.png"}, "neither a frame number"},
        bad_case{"still_bad_row", {"--still", "52:=a.png"}, "song position and row"},
        bad_case{"keys_bad_item", {"--keys", "press=1,jump=3"}, "'jump=3'"},
        bad_case{"keys_reversed_range", {"--keys", "esc=9-3"}, "'esc=9-3'"},
        bad_case{"native_alone", {"--native"}, "--native goes with --video"},
        bad_case{"size_alone", {"--size", "3200x2400"}, "--size goes with --video"},
        bad_case{"size_not_whole_pixels", {"-v", "a.mp4", "--size", "1920x1080"}, "1600x1200 or 3200x2400"},
        bad_case{"native_and_size", {"-v", "a.mp4", "--native", "--size", "1600x1200"}, "exclude each other"},
        bad_case{"quality_unknown", {"-v", "a.mp4", "--quality", "best"}, "share or archive"},
        bad_case{"quality_alone", {"--quality", "share"}, "--quality goes with --video"},
        bad_case{"fps_too_low", {"--fps", "9"}, "from 10 to 120, got '9'"},
        bad_case{"fps_too_high", {"--fps", "121"}, "from 10 to 120"},
        bad_case{"fps_fraction", {"--fps", "29.97"}, "whole number"},
        bad_case{"fps_negative", {"--fps", "-30"}, "from 10 to 120"},
        bad_case{"fps_empty", {"--fps="}, "from 10 to 120"},
        bad_case{"timeline_empty", {"--timeline", ""}, "--timeline wants a file name, got an empty one"},
        bad_case{"wav_empty", {"--wav="}, "--wav wants a file name, got an empty one"},
        bad_case{"video_empty", {"-v", ""}, "--video wants a file name"},
        bad_case{"storyboard_empty", {"--storyboard="}, "--storyboard wants a file name"},
        bad_case{"preview_empty", {"-p", ""}, "--preview wants a file name"},
        bad_case{"from_bad", {"--from", "soon"}, "--from: 'soon' is neither"},
        bad_case{"to_bad_time", {"--to", "1:75.0"}, "--to: '1:75.0'"},
        bad_case{"from_frames_reversed", {"--from", "300", "--to", "200"}, "--from 300 is not before --to 200"},
        bad_case{"from_equals_to", {"--from", "0:10.0", "--to", "300"}, "the clip would be empty"},
        bad_case{"from_positions_reversed", {"--from", "54:0", "--to", "50:0"}, "--from 54:0 is not before --to 50:0"}),
    [](const testing::TestParamInfo<bad_case> &i) { return std::string(i.param.name); });

}  // namespace
