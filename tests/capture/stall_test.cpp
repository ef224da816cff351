// What depends on the wall clock: an ffmpeg that reads nothing (the capture
// gives up after 30 s with a message, stops it, and leaves no file), and the
// progress line, redrawn four times a second on a terminal.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <thread>

#include "capture_run.h"

namespace {

TEST(CaptureStall, AnFfmpegThatReadsNothingEndsTheRun)
{
    fs::path dir = scratch("stall");
    fs::create_directory(dir / "bin");
    std::ofstream(dir / "bin" / "ffmpeg")
        << "#!/bin/sh\necho $$ > \"" << (dir / "ffmpeg.pid").string() << "\"\nexec sleep 600\n";
    fs::permissions(dir / "bin" / "ffmpeg", fs::perms::owner_all);
    fs::create_directory(dir / "run");
    capture_result r = capture(dir / "run", "--video v.mp4 --wav w.wav" + built_media,
                               "PATH='" + (dir / "bin").string() + ":'\"$PATH\"");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("ffmpeg has read nothing for 30 s"), std::string::npos) << r.err;
    EXPECT_EQ(files_left(dir / "run"), std::vector<std::string>{});
    std::string pid = slurp(dir / "ffmpeg.pid");
    pid = pid.substr(0, pid.find('\n'));
    ASSERT_FALSE(pid.empty());
    EXPECT_NE(std::system(("kill -0 " + pid + " 2>/dev/null").c_str()), 0) << "the stalled ffmpeg is stopped";
}

// A FIFO as an output: one that nobody opens, and one whose reader takes
// nothing, end the run after the same 30 s, with a message and nothing left.
// The two wait at the same time.
void fifo_nobody_reads(bool opened)
{
    fs::path dir = scratch(opened ? "stall-fifo-stalled" : "stall-fifo-unread");
    ASSERT_EQ(mkfifo((dir / "out.wav").c_str(), 0644), 0);
    const std::string pid = (dir / "reader.pid").string();
    if (opened) {
        ASSERT_EQ(std::system(("sleep 100 < '" + (dir / "out.wav").string() + "' & echo $! > '" + pid + "'").c_str()),
                  0);
    }
    capture_result r = capture(dir, "--wav out.wav --timeline t.csv" + built_media);
    if (opened) {
        EXPECT_EQ(std::system(("kill $(cat '" + pid + "')").c_str()), 0);
    }
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write out.wav: nothing has read from it for 30 s"), std::string::npos) << r.err;
    std::vector<std::string> left = files_left(dir);
    left.erase(std::remove(left.begin(), left.end(), "reader.pid"), left.end());
    EXPECT_EQ(left, std::vector<std::string>{"out.wav"}) << "the FIFO only";
}

TEST(CaptureStall, AFifoNobodyReadsEndsTheRun)
{
    std::thread unread(fifo_nobody_reads, false);
    fifo_nobody_reads(true);
    unread.join();
}

// On a terminal (`script` gives one) the line names the stage and the time left.
TEST(CaptureProgress, NamesTheStageAndTheTimeLeft)
{
    fs::path dir = scratch("progress");
    std::string cmd = "cd '" + dir.string() + "' && script -qec \"'" CAPTURE_BIN "' --from 50:0 --wav w.wav" +
                      built_media + "\" /dev/null > terminal.txt 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string shown = slurp(dir / "terminal.txt");
    for (const char *stage : {"fast-forward  position", "recording     position"})
        EXPECT_NE(shown.find(stage), std::string::npos) << stage << " in " << shown;
    EXPECT_NE(shown.find(" s left"), std::string::npos);
}

}  // namespace
