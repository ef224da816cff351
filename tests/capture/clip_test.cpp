// Clips: the frames from --from up to --to of a whole run, and exactly the
// sound of those frames. Each clip is compared with the fixture's recording of
// the whole show: its timeline lines (frame numbers, times, CRCs) and its WAV's
// samples, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>

#include "capture_run.h"

namespace {

struct clip_case {
    const char *name;
    const char *options;
    const char *first;  // the first frame's song position "POS:ROW", or "" to check by number
    long first_frame;   // when `first` is empty; -1 = found from the time
    const char *from_time;
    long still_at;  // a --still frame after the clip, which the run must still reach; -1 = none
};

void PrintTo(const clip_case &c, std::ostream *os) { *os << c.name; }

class CaptureClip : public testing::TestWithParam<clip_case> {};

long first_at_or_after(const std::vector<std::string> &whole, int pos, int row)
{
    for (size_t f = 0; f < whole.size(); f++) {
        int p = std::stoi(column(whole[f], 2)), r = std::stoi(column(whole[f], 3));
        if (p > pos || (p == pos && r >= row))
            return long(f);
    }
    return -1;
}

TEST_P(CaptureClip, IsTheWholeRunsFramesAndSamples)
{
    const clip_case &c = GetParam();
    fs::path dir = scratch(std::string("clip-") + c.name);
    capture_result r = capture(dir, std::string(c.options) + " --wav clip.wav --timeline clip.csv" + built_media);
    ASSERT_EQ(r.status, 0) << r.err;
    int rate = rate_in(r.err);
    std::vector<std::string> whole = timeline_lines(recording / "show.csv"), clip = timeline_lines(dir / "clip.csv");
    ASSERT_FALSE(clip.empty());
    long first = std::stol(column(clip.front(), 0)), end = first + long(clip.size());
    if (*c.first) {
        int pos = 0, row = 0;
        ASSERT_EQ(std::sscanf(c.first, "%d:%d", &pos, &row), 2);
        EXPECT_EQ(first, first_at_or_after(whole, pos, row));
    } else if (c.first_frame >= 0) {
        EXPECT_EQ(first, c.first_frame);
    } else {
        EXPECT_EQ(column(clip.front(), 1).substr(0, std::string(c.from_time).size()), c.from_time);
    }
    ASSERT_LE(end, long(whole.size()));
    EXPECT_TRUE(std::equal(clip.begin(), clip.end(), whole.begin() + first)) << "the same frames at the same times";

    std::string wav = slurp(dir / "clip.wav"), whole_wav = slurp(recording / "show.wav");
    size_t begin = 2 * size_t(samples_of(first, rate)), bytes = 2 * size_t(samples_of(end, rate)) - begin;
    ASSERT_EQ(wav.size(), 44 + bytes);
    EXPECT_EQ(le32(wav, 40), bytes);
    EXPECT_EQ(le32(wav, 4), 36 + bytes);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_TRUE(wav.compare(44, bytes, whole_wav, 44 + begin, bytes) == 0) << "the same samples";

    // The show is played only as far as an output needs it.
    const bool has_to = std::string(c.options).find("--to") != std::string::npos;
    const long played = frames_in(r.err);
    if (!has_to)
        EXPECT_EQ(played, long(whole.size()));
    else if (c.still_at < 0)
        EXPECT_EQ(played, end + 1) << "the run stops at the --to frame";
    else
        EXPECT_EQ(played, c.still_at + 1) << "the run goes on to the still";
}

INSTANTIATE_TEST_SUITE_P(Forms, CaptureClip,
                         testing::Values(clip_case{"song_positions", "--from 50:0 --to 52:0", "50:0", 0, "", -1},
                                         clip_case{"frame_numbers", "--from 1001 --to 1333", "", 1001, "", -1},
                                         clip_case{"times", "--from 1:00.0 --to 1:05.5", "", -1, "60.0", -1},
                                         clip_case{"mixed_forms", "--from 1000 --to 20:0", "", 1000, "", -1},
                                         clip_case{"from_to_the_end", "--from 101:0", "101:0", 0, "", -1},
                                         clip_case{"from_the_start", "--to 77", "", 0, "", -1},
                                         clip_case{"still_after_the_clip", "--to 77 --still 1200=late.png", "", 0, "",
                                                   1200}),
                         [](const testing::TestParamInfo<clip_case> &i) { return std::string(i.param.name); });

struct bad_clip_case {
    const char *name;
    const char *options;
    const char *message;
};

void PrintTo(const bad_clip_case &c, std::ostream *os) { *os << c.name; }

class CaptureBadClip : public testing::TestWithParam<bad_clip_case> {};

// Refused with a message and status 2, and nothing written: before the run
// where the command line tells, else once the run shows it.
TEST_P(CaptureBadClip, IsRefusedWithStatus2)
{
    const bad_clip_case &c = GetParam();
    fs::path dir = scratch(std::string("bad-clip-") + c.name);
    capture_result r = capture(dir, std::string(c.options) + " --wav clip.wav --timeline clip.csv" + built_media);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(files_left(dir), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaptureBadClip,
    testing::Values(bad_clip_case{"frames_reversed", "--from 900 --to 300", "--from 900 is not before --to 300"},
                    bad_clip_case{"positions_reversed", "--from 52:0 --to 50:0", "is not before --to 50:0"},
                    bad_clip_case{"times_equal", "--from 1:00.0 --to 1:00.0", "the clip would be empty"},
                    bad_clip_case{"to_comes_first", "--from 20:0 --to 300", "--to 300 comes at frame 300"},
                    bad_clip_case{"from_beyond_the_end", "--from 200:0", "--from 200:0 is beyond the end"},
                    bad_clip_case{"from_frame_beyond_the_end", "--from 99999999",
                                  "--from 99999999 is beyond the end of the show (its last frame is"},
                    bad_clip_case{"to_beyond_the_end", "--from 100:0 --to 59:00.0", "--to 59:00.0 is beyond the end"}),
    [](const testing::TestParamInfo<bad_clip_case> &i) { return std::string(i.param.name); });

}  // namespace
