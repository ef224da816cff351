// Hostile and failing outputs: what the capture program says and leaves for
// each. A file appears only when the whole run succeeds, a device or FIFO is
// written into and never replaced, and nothing of a failed or interrupted run
// stays behind. Every file is made here, in the test's own directory.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "capture_run.h"
#include "core/run_process.h"

namespace {

// The spaces at both ends let it stand between other arguments when the command line is joined
// from strings.
constexpr const char *SHORT_RUN = " --to 100 ";  // a whole run goes on after --to; these need only a start

// The stream is a temporary, closed at the end of the statement, so the whole text is in the file
// when this returns. A file already there is overwritten.
void write_file(const fs::path &p, const std::string &text) { std::ofstream(p, std::ios::binary) << text; }

// True when the error output gives no frame count and the show has printed nothing on standard
// output.
bool refused_before_the_run(const capture_result &r) { return frames_in(r.err) < 0 && r.out.empty(); }

// One command line run in a fresh directory. prepare sets the scene before the run and check looks
// at the result after it; either may be nullptr. The rest is what the run must answer and leave.
struct output_case {
    const char *name;
    std::function<void(const fs::path &)> prepare;
    std::string args;
    int status;
    // A part of the error output. An empty one is found in any text, so the cases that succeed use
    // it to ask for no message.
    std::string message;
    bool before_the_run;            // refused before the show starts
    std::vector<std::string> left;  // the files there afterwards, sorted
    std::function<void(const fs::path &)> check;
};

void PrintTo(const output_case &c, std::ostream *os) { *os << c.name; }

class CaptureOutputs : public testing::TestWithParam<output_case> {};

TEST_P(CaptureOutputs, SayWhatHappenedAndLeaveOnlyWhatSucceeded)
{
    const output_case &c = GetParam();
    fs::path dir = scratch(std::string("outputs-") + c.name);
    // A std::function made from nullptr tests as false; calling it would throw.
    if (c.prepare)
        c.prepare(dir);
    capture_result r = capture(dir, c.args + built_media);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // Checked one way only: a case with false here says nothing about how far the run got.
    if (c.before_the_run) {
        EXPECT_TRUE(refused_before_the_run(r)) << r.out << r.err;
    }
    std::vector<std::string> left = files_left(dir);
    // Only the names found are sorted, so a case has to list its own in the same order, as
    // link.wav before real.wav.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, c.left);
    if (c.check)
        c.check(dir);
}

// Tells whether the device is still a device. Had the output been put in place by a rename, an
// ordinary file would stand there instead. A path that cannot be examined counts as no device.
bool is_char_device(const char *path)
{
    struct stat st;
    return stat(path, &st) == 0 && S_ISCHR(st.st_mode);
}

// Linux's /dev/full opens like any device but fails each write with ENOSPC, which gives a full
// disk without filling one. Shared by the four full_disk cases.
const std::string full = "cannot write /dev/full: No space left on device";

// The capture in `dir` with the generated media, running on its own.
running_process start_capture(const fs::path &dir, std::vector<std::string> args)
{
    // Unlike capture(), this returns while the program is still running, so that a test can change
    // its surroundings or send it a signal. finish_process() then waits for the end and gives the
    // status. Relative file names in args are taken from `dir`.
    process_run run;
    run.program = CAPTURE_BIN;
    run.args = std::move(args);
    run.args.insert(run.args.end(), {"--media", PLK_BINARY_DIR});
    run.directory = dir.string();
    return start_process(run);
}

// Waits (a minute at most) until the timeline's temporary file in `dir` holds something.
bool timeline_started(const fs::path &dir)
{
    // The steady clock is not moved by changes to the system time, so the limit holds.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        // The temporary file of t.csv has a name starting with ".t-"; rfind from position 0 is a
        // test for that prefix. The size is asked only of a name that matches. A size above zero
        // shows that the run is past its start-up checks and is writing frames.
        for (const fs::directory_entry &e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind(".t-", 0) == 0 && e.file_size() > 0)
                return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Most failing cases name a second, good output as well, and `left` shows that it does not appear
// either. In name_at_the_system_limit the name has 250 + 4 = 254 bytes where Linux commonly allows
// 255, so a temporary name made by adding a longer suffix to it would not fit. The
// still_after_the_end case is not refused at once: whether frame 99999999 exists is known only
// when the show is over.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaptureOutputs,
    testing::Values(
        output_case{"full_disk_wav",
                    nullptr,
                    "--wav /dev/full --timeline t.csv",
                    1,
                    full,
                    false,
                    {},
                    [](const fs::path &) { EXPECT_TRUE(is_char_device("/dev/full")) << "the device stays"; }},
        output_case{"full_disk_still",
                    nullptr,
                    "--still 10=/dev/full --wav w.wav",
                    1,
                    full,
                    false,
                    {},
                    [](const fs::path &) { EXPECT_TRUE(is_char_device("/dev/full")); }},
        output_case{"full_disk_timeline", nullptr, "--timeline /dev/full --wav w.wav", 1, full, false, {}, nullptr},
        output_case{"full_disk_storyboard", nullptr, "--storyboard /dev/full --wav w.wav", 1, full, false, {}, nullptr},
        output_case{"symlink_target",
                    [](const fs::path &d) {
                        // Old text in the file lets the check see that it was the link's target
                        // that got the new sound track.
                        write_file(d / "real.wav", "old");
                        fs::create_symlink("real.wav", d / "link.wav");
                    },
                    std::string("--wav link.wav") + SHORT_RUN,
                    0,
                    "",
                    false,
                    {"link.wav", "real.wav"},
                    [](const fs::path &d) {
                        // is_symlink() looks at the name itself while slurp() follows it, so the
                        // two lines together show the link kept and its target rewritten.
                        EXPECT_TRUE(fs::is_symlink(d / "link.wav")) << "the link stays a link";
                        EXPECT_EQ(slurp(d / "real.wav").substr(0, 4), "RIFF") << "its file is written";
                    }},
        output_case{"dangling_symlink_target",
                    [](const fs::path &d) { fs::create_symlink("new.wav", d / "link.wav"); },
                    std::string("--wav link.wav") + SHORT_RUN,
                    0,
                    "",
                    false,
                    {"link.wav", "new.wav"},
                    [](const fs::path &d) { EXPECT_TRUE(fs::is_symlink(d / "link.wav")); }},
        output_case{"same_name_twice",
                    nullptr,
                    "--wav x.wav --timeline x.wav",
                    1,
                    "x.wav is given twice (--wav and --timeline)",
                    true,
                    {},
                    nullptr},
        output_case{"same_file_spelled_twice",
                    [](const fs::path &d) { fs::create_directory(d / "sub"); },
                    "--still 5=x.png --storyboard sub/../x.png",
                    1,
                    "is given twice (--storyboard and --still 5)",
                    true,
                    {"sub"},
                    nullptr},
        output_case{"same_file_through_a_link",
                    [](const fs::path &d) { fs::create_symlink("x.wav", d / "l.wav"); },
                    "--wav x.wav --timeline l.wav",
                    1,
                    "l.wav is given twice",
                    true,
                    {"l.wav"},
                    nullptr},
        output_case{"directory_target",
                    [](const fs::path &d) { fs::create_directory(d / "out"); },
                    "--wav out",
                    1,
                    "cannot write out: it is a directory",
                    true,
                    {"out"},
                    nullptr},
        output_case{"missing_directory",
                    nullptr,
                    "--wav w.wav --still 3=nowhere/x.png",
                    1,
                    "cannot write nowhere/x.png: No such file or directory",
                    true,
                    {},
                    nullptr},
        output_case{
            "unwritable_directory", nullptr, "--wav /proc/w.wav", 1, "cannot write /proc/w.wav: ", true, {}, nullptr},
        output_case{"partial_name_left_alone",
                    [](const fs::path &d) { write_file(d / "show.partial.wav", "someone's file"); },
                    std::string("--wav show.wav") + SHORT_RUN,
                    0,
                    "",
                    false,
                    {"show.partial.wav", "show.wav"},
                    [](const fs::path &d) { EXPECT_EQ(slurp(d / "show.partial.wav"), "someone's file"); }},
        output_case{"still_after_the_end",
                    nullptr,
                    "--still 99999999=x.png --wav w.wav",
                    1,
                    "--still 99999999 is beyond the end of the show",
                    false,
                    {},
                    nullptr},
        output_case{"read_only_target",
                    [](const fs::path &d) {
                        // A rename needs write permission on the directory, not on the file it
                        // replaces, so the file's own mode would not stop it from being lost. The
                        // refusal has to come from a check of its own.
                        write_file(d / "w.wav", "old");
                        fs::permissions(d / "w.wav", fs::perms::owner_read | fs::perms::group_read);
                    },
                    "--wav w.wav",
                    1,
                    "cannot write w.wav: it is read-only",
                    true,
                    {"w.wav"},
                    [](const fs::path &d) { EXPECT_EQ(slurp(d / "w.wav"), "old"); }},
        output_case{"link_loop",
                    [](const fs::path &d) {
                        // Neither link needs its target to exist when it is made. Following either
                        // one goes round without end, which the system reports as ELOOP, the text
                        // in the message below.
                        fs::create_symlink("b.wav", d / "a.wav");
                        fs::create_symlink("a.wav", d / "b.wav");
                    },
                    "--wav a.wav",
                    1,
                    "cannot write a.wav: Too many levels of symbolic links",
                    true,
                    {"a.wav", "b.wav"},
                    nullptr},
        output_case{"name_at_the_system_limit",
                    nullptr,
                    "--wav " + std::string(250, 'n') + ".wav" + SHORT_RUN,
                    0,
                    "",
                    false,
                    {std::string(250, 'n') + ".wav"},
                    nullptr},
        output_case{"video_into_dev_null",
                    nullptr,
                    std::string("--video /dev/null --native --fps 10 --wav w.wav") + SHORT_RUN,
                    0,
                    "",
                    false,
                    {"w.wav"},
                    nullptr},
        output_case{"failed_run_keeps_the_old_file",
                    [](const fs::path &d) { write_file(d / "w.wav", "old"); },
                    "--wav w.wav --still 99999999=x.png",
                    1,
                    "beyond the end",
                    false,
                    {"w.wav"},
                    [](const fs::path &d) { EXPECT_EQ(slurp(d / "w.wav"), "old"); }}),
    [](const testing::TestParamInfo<output_case> &i) { return std::string(i.param.name); });

// A FIFO is written into, never replaced: a reader gets the sound track (its
// sizes left at the maximum, as a stream cannot seek back to set them).
TEST(CaptureOutputs, FifoTargetIsWrittenInto)
{
    fs::path dir = scratch("outputs-fifo");
    ASSERT_EQ(mkfifo((dir / "out.wav").c_str(), 0644), 0);
    // The reader needs a thread of its own: opening a FIFO for writing normally waits for a
    // reader, and a full pipe waits for one to empty it. cat ends by itself when the capture
    // closes its end.
    std::thread reader([&] {
        std::string cmd = "cat '" + (dir / "out.wav").string() + "' > '" + (dir / "copy.bin").string() + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    });
    capture_result r = capture(dir, std::string("--wav out.wav") + SHORT_RUN + built_media);
    // Joined before the first ASSERT after the run, because a failed ASSERT returns from the test
    // and destroying a thread not yet joined ends the whole program. The copy is complete only
    // from here on, too.
    reader.join();
    ASSERT_EQ(r.status, 0) << r.err;
    struct stat st;
    // lstat() looks at the name without following a link, so this is the FIFO itself and not
    // something put in its place.
    ASSERT_EQ(lstat((dir / "out.wav").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    std::string copy = slurp(dir / "copy.bin"), whole = slurp(recording / "show.wav");
    // Two bytes a sample, one for each channel. At 30 frames a second 100 frames last 100 x 22050
    // / 30 = 73500 samples, so 147000 bytes follow the 44-byte header.
    size_t bytes = 2 * size_t(samples_of(100, rate_in(r.err)));
    ASSERT_EQ(copy.size(), 44 + bytes);
    // Offset 40 holds the size of the sound data.
    EXPECT_EQ(le32(copy, 40), 0xFFFFFFFFu);
    // Compared from byte 44 on, as the headers differ in their sizes. The short run must hold the
    // same sound as the beginning of the whole recording.
    EXPECT_TRUE(copy.compare(44, bytes, whole, 44, bytes) == 0);
}

// A FIFO whose reader goes away: a failed write with the reason, not a death by SIGPIPE.
TEST(CaptureOutputs, FifoReaderThatLeavesIsAFailure)
{
    fs::path dir = scratch("outputs-fifo-reader-leaves");
    ASSERT_EQ(mkfifo((dir / "out.wav").c_str(), 0644), 0);
    // head takes 100 bytes, the header and the first 56 of the sound, and closes the FIFO. Later
    // writes then have no reader and fail with EPIPE, the "Broken pipe" of the message.
    std::thread reader([&] {
        std::string cmd = "head -c 100 '" + (dir / "out.wav").string() + "' > /dev/null";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    });
    capture_result r = capture(dir, "--wav out.wav --timeline t.csv" + built_media);
    reader.join();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write out.wav: Broken pipe"), std::string::npos) << r.err;
    // The timeline was a good target, yet it must not appear when the sound track fails.
    EXPECT_EQ(files_left(dir), std::vector<std::string>{"out.wav"}) << "the FIFO only";
}

// Two captures writing the same name at once: each has its own temporary
// file, both succeed, and the name holds one whole sound track.
TEST(CaptureOutputs, TwoRunsWritingOneNameDoNotCollide)
{
    fs::path dir = scratch("outputs-two-runs");
    fs::create_directory(dir / "a");
    fs::create_directory(dir / "b");
    // Each run has a working directory of its own, and from both of them ../same.wav is the same
    // file.
    std::string args = "--wav ../same.wav" + std::string(SHORT_RUN) + built_media;
    capture_result second;
    // The thread writes `second` and nothing reads it before join(), so no lock is needed.
    std::thread other([&] { second = capture(dir / "b", args); });
    capture_result first = capture(dir / "a", args);
    other.join();
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(second.status, 0) << second.err;
    std::string wav = slurp(dir / "same.wav");
    // Both runs have the same arguments, so the expected size is the same whichever of them put
    // its file in place last.
    EXPECT_EQ(wav.size(), 44 + 2 * size_t(samples_of(100, rate_in(first.err))));
    EXPECT_EQ(files_left(dir).size(), 3u) << "a, b and same.wav only";
}

// Under a file-size limit the write that passes it fails (EFBIG) instead of
// the process dying by SIGXFSZ: the message, and nothing left.
TEST(CaptureOutputs, FileSizeLimitIsAFailedWrite)
{
    fs::path dir = scratch("outputs-file-size-limit");
    // The shell counts this limit in blocks of 512 or 1024 bytes, so it is 32 or 64 KiB, far below
    // the sound of a whole show. At the default rate the sound grows by 22050 x 2 / 30 = 1470
    // bytes a frame and the timeline by one short line, so the sound track is the one to pass the
    // limit.
    capture_result r = capture(dir, "--wav w.wav --timeline t.csv" + built_media, "ulimit -f 64;");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write w.wav: File too large"), std::string::npos) << r.err;
    EXPECT_EQ(files_left(dir), std::vector<std::string>{});
}

// An output that the run would write over one of the media it reads.
TEST(CaptureOutputs, MediaFilesAreRefusedAsTargets)
{
    // The last target takes a detour through "..", so comparing the names as typed would not
    // recognise it.
    for (const char *target :
         {"--wav data/qelm.xm", "--still 10=data/n_yoz_de.pcx", "--timeline ./data/../data/blood"}) {
        // Each turn needs an empty directory, as copy_file() throws when the file is already
        // there. Copies, not links, keep the generated media out of reach should a run write to
        // its target after all.
        fs::path dir = scratch("outputs-media-target");
        fs::create_directory(dir / "data");
        for (const fs::directory_entry &e : fs::directory_iterator(fs::path(PLK_BINARY_DIR) / "data"))
            fs::copy_file(e.path(), dir / "data" / e.path().filename());
        const std::string before = slurp(dir / "data" / "qelm.xm") + slurp(dir / "data" / "n_yoz_de.pcx");
        // No --media here: the show reads the data directory made above, in the run's own
        // directory, and so the targets are the very files it uses.
        capture_result r = capture(dir, target);
        EXPECT_EQ(r.status, 1) << target;
        EXPECT_NE(r.err.find("it is the show's media file data/"), std::string::npos) << target << "\n" << r.err;
        EXPECT_TRUE(refused_before_the_run(r)) << target;
        EXPECT_EQ(slurp(dir / "data" / "qelm.xm") + slurp(dir / "data" / "n_yoz_de.pcx"), before) << target;
    }
}

// /dev/stdout leads through a link to the pipe the capture writes into: it is
// written straight into, as a device is.
TEST(CaptureOutputs, DevStdoutIsWrittenInto)
{
    fs::path dir = scratch("outputs-dev-stdout");
    // The status is written to a file inside the braces, because the status of a pipeline is that
    // of its last command, here cat. The low rate keeps the number of timeline lines small.
    std::string cmd = "cd '" + dir.string() + "' && { '" CAPTURE_BIN "' --timeline /dev/stdout --fps 10" +
                      std::string(SHORT_RUN) + built_media + " 2>stderr.txt; echo $? > status.txt; } | cat > piped.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(slurp(dir / "status.txt"), "0\n") << slurp(dir / "stderr.txt");
    // Looked for anywhere in the text, as the show prints messages of its own on standard output.
    // The "0," after the heading is the start of the first frame's line.
    EXPECT_NE(slurp(dir / "piped.txt").find("frame,time,position,row,crc32\n0,"), std::string::npos);
}

// A target that turns into a directory during the run: the run fails, and no
// other output is put in place either (they are all checked before any rename).
TEST(CaptureOutputs, ATargetThatBreaksDuringTheRunReplacesNothing)
{
    fs::path dir = scratch("outputs-all-or-nothing");
    fs::create_directory(dir / "a");
    fs::create_directory(dir / "b");
    write_file(dir / "b" / "s.wav", "old");
    running_process child = start_capture(dir, {"--wav", "b/s.wav", "--timeline", "a/t.csv"});
    // The directory must not be there sooner: a target that is a directory at the start is refused
    // before the run, as in directory_target above, and the check at the end would not be reached.
    ASSERT_TRUE(timeline_started(dir / "a"));
    // The name is still free at this point, since the timeline is being written under its
    // temporary name.
    fs::create_directory(dir / "a" / "t.csv");
    process_result r = finish_process(child);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write a/t.csv: it is a directory"), std::string::npos) << r.err;
    // The sound track's own target was good all along, so the old text shows that no file is
    // renamed until each target has been checked.
    EXPECT_EQ(slurp(dir / "b" / "s.wav"), "old");
    EXPECT_EQ(files_left(dir / "b"), std::vector<std::string>{"s.wav"});
}

// A file system that fills up during the run (a small one of its own): the
// message names the target and the reason, for a video as for the sound.
TEST(CaptureOutputs, AFullFileSystemIsNamed)
{
    fs::path dir = scratch("outputs-small-disk");
    fs::create_directory(dir / "small");
    // A mount namespace of its own takes rights that an ordinary user or a container may lack.
    // Trying it on a command that does nothing tells that apart from a failure of the capture.
    if (std::system("unshare -m true 2>/dev/null") != 0)
        GTEST_SKIP() << "cannot mount a small file system here (unshare -m)";
    // The expected wording differs: the sound track's message ends in the system's own text for
    // ENOSPC, the other two in a sentence of the program's.
    for (const auto &[args, message] : std::vector<std::pair<std::string, std::string>>{
             {"--video small/v.mp4 --native", "cannot write small/v.mp4: no space left on the device"},
             {"--preview small/p.webp", "cannot write small/p.webp: no space left on the device"},
             {"--wav small/w.wav", "cannot write small/w.wav: No space left on device"}}) {
        // The mount is seen only inside the new namespace and goes away with it, so there is
        // nothing to unmount. exec puts the capture in the shell's place and its status becomes
        // the command's. The 96 KiB hold about 66 frames of sound at 1470 bytes each. stderr.txt
        // lies outside the small file system, so the message can still be written.
        std::string cmd = "cd '" + dir.string() + "' && unshare -m sh -c \"mount -t tmpfs -o size=96k tmpfs small && " +
                          "exec '" CAPTURE_BIN "' " + args + built_media + "\" >/dev/null 2>stderr.txt </dev/null";
        int raw = std::system(cmd.c_str());
        std::string err = slurp(dir / "stderr.txt");
        // system() returns a wait status, not an exit code. A command ended by a signal gives -1
        // here and fails the comparison.
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1) << args << "\n" << err;
        EXPECT_NE(err.find(message), std::string::npos) << args << "\n" << err;
    }
}

// A signal and the exit status expected after it, 128 plus the signal's number, as a shell reports
// it.
struct signal_case {
    const char *name;
    int sig, status;
};

class CaptureSignals : public testing::TestWithParam<signal_case> {};

// Stopped mid-run, the capture removes its temporary files and ends with the
// usual status; an older file of the same name is kept.
TEST_P(CaptureSignals, LeaveNothingBehind)
{
    const signal_case &c = GetParam();
    fs::path dir = scratch(std::string("signal-") + c.name);
    write_file(dir / "old.wav", "old");
    running_process child = start_capture(dir, {"--wav", "old.wav", "--timeline", "t.csv"});
    // Waiting for this makes sure that there is a temporary file to remove when the signal comes.
    ASSERT_TRUE(timeline_started(dir)) << "mid-run: once the show has written some of its timeline";
    kill(child.pid, c.sig);
    // The directory is examined only after the child has ended, when its clean-up is over.
    process_result r = finish_process(child);
    EXPECT_EQ(r.status, c.status);
    // Neither t.csv nor a temporary file may remain, and the next line shows that old.wav was not
    // replaced by the part of the sound recorded so far.
    EXPECT_EQ(files_left(dir), std::vector<std::string>{"old.wav"});
    EXPECT_EQ(slurp(dir / "old.wav"), "old");
}

// The statuses are written out with Linux's usual signal numbers: SIGINT is 2 and gives 130,
// SIGTERM 15 gives 143, SIGUSR1 10 gives 138. The numbers of some signals differ on other systems.
INSTANTIATE_TEST_SUITE_P(Signals, CaptureSignals,
                         testing::Values(signal_case{"interrupt", SIGINT, 130}, signal_case{"terminate", SIGTERM, 143},
                                         signal_case{"hang_up", SIGHUP, 129}, signal_case{"quit", SIGQUIT, 131},
                                         signal_case{"user_1", SIGUSR1, 138}, signal_case{"user_2", SIGUSR2, 140},
                                         signal_case{"alarm", SIGALRM, 142}, signal_case{"cpu_limit", SIGXCPU, 152}),
                         [](const testing::TestParamInfo<signal_case> &i) { return std::string(i.param.name); });

}  // namespace
