// The system calls behind platform/os, the same cases on every system: output
// files made unique, written at an offset, replaced; child programs fed
// through pipes (the ffmpeg stand-in records what it read), a reader that
// stalls or goes away; where the program lives; the null device.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "core/temp_dir.h"
#include "platform/os/console.h"
#include "platform/os/files.h"
#include "platform/os/process.h"
#include "platform/os/stop_requests.h"

namespace fs = std::filesystem;

namespace {

std::string contents(const fs::path &file)
{
    // Binary mode keeps Windows from turning "\r\n" into "\n" or ending the file at byte 0x1A. A
    // file that cannot be opened yields an empty string, not an error.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is destroyed at the end of the statement, so the file is flushed and closed
// before the caller goes on. Existing content is truncated.
void put(const fs::path &file, const std::string &text) { std::ofstream(file, std::ios::binary) << text; }

// Makes a single write() call and counts a short write as failure, so the tests know exactly where
// the file position stands afterwards.
bool write_text(int fd, const std::string &text)
{
    return write(fd, text.data(), unsigned(text.size())) == ssize_t(text.size());
}

std::string crc_of(const std::string &bytes)
{
    return std::to_string(
        crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(bytes.data()), uInt(bytes.size())));
}

}  // namespace

TEST(OsFiles, UniqueNamesKeepTheirSuffixAndNeverMeet)
{
    temp_dir dir;
    std::set<std::string> names;
    for (int i = 0; i < 20; i++) {
        // The template is built afresh in each round because file_create_unique puts the chosen
        // name into this same string. The 4 is the length of ".mp4", which must survive behind the
        // replaced X's.
        std::string name = (dir.path / ".show-XXXXXX.mp4").string();
        int fd = file_create_unique(name, 4);
        ASSERT_GE(fd, 0) << std::strerror(errno);
        EXPECT_TRUE(write_text(fd, "\n\x1a\r\n")) << "binary, every byte as it is";
        EXPECT_TRUE(file_flush_to_disk(fd));
        close(fd);
        EXPECT_EQ(fs::path(name).extension(), ".mp4");
        EXPECT_EQ(name.find("XXXXXX"), std::string::npos) << name;
        EXPECT_EQ(contents(name), std::string("\n\x1a\r\n"));
        names.insert(name);
    }
    // The set drops duplicates, so 20 entries mean 20 different names. The earlier files stay in
    // the directory meanwhile, so each new name also had to avoid them.
    EXPECT_EQ(names.size(), 20u);
}

TEST(OsFiles, UniqueNameInAMissingDirectoryFails)
{
    temp_dir dir;
    std::string name = (dir.path / "gone" / "x-XXXXXX.wav").string();
    EXPECT_LT(file_create_unique(name, 4), 0);
    EXPECT_EQ(errno, ENOENT);
}

TEST(OsFiles, ReplaceTakesThePlaceOfAnOlderFile)
{
    temp_dir dir;
    put(dir.path / "new", "the new run");
    // The old text is longer than the new one, so a replacement that only overwrote the beginning
    // would leave a visible tail.
    put(dir.path / "show.wav", "an older run, longer than the new one");
    ASSERT_TRUE(file_replace((dir.path / "new").string(), (dir.path / "show.wav").string()));
    EXPECT_EQ(contents(dir.path / "show.wav"), "the new run");
    EXPECT_FALSE(fs::exists(dir.path / "new"));

    put(dir.path / "other", "first of its name");
    ASSERT_TRUE(file_replace((dir.path / "other").string(), (dir.path / "fresh.csv").string()));
    EXPECT_EQ(contents(dir.path / "fresh.csv"), "first of its name");

    EXPECT_FALSE(file_replace((dir.path / "missing").string(), (dir.path / "show.wav").string()));
    EXPECT_EQ(contents(dir.path / "show.wav"), "the new run") << "a failed replacement keeps the file";
}

// The first write leaves the position at 12. Writing 4 bytes at offset 4 must not move it, so the
// newline lands at 12; had the position moved to 8, the file would read "RIFF1234\nata".
TEST(OsFiles, WriteAtLeavesThePositionWhereItWas)
{
    temp_dir dir;
    put(dir.path / "header.wav", "");
    int fd = file_open_for_writing((dir.path / "header.wav").string());
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(write_text(fd, "RIFF....data"));
    EXPECT_EQ(file_write_at(fd, "1234", 4, 4), 4);
    ASSERT_TRUE(write_text(fd, "\n"));
    close(fd);
    EXPECT_EQ(contents(dir.path / "header.wav"), "RIFF1234data\n");
}

TEST(OsFiles, OpeningAMissingFileForWritingFails)
{
    temp_dir dir;
    EXPECT_LT(file_open_for_writing((dir.path / "missing").string()), 0);
    EXPECT_FALSE(fs::exists(dir.path / "missing")) << "no file is made";
}

TEST(OsFiles, TheNullDeviceSwallowsWrites)
{
    FILE *null = std::fopen(NULL_DEVICE, "wb");
    ASSERT_NE(null, nullptr) << NULL_DEVICE;
    EXPECT_EQ(std::fwrite("lost", 1, 4, null), 4u);
    // stdio buffers the four bytes, so it is the flush in fclose that shows the device accepts
    // them.
    EXPECT_EQ(std::fclose(null), 0);
}

// Compares the directories themselves and not their spelling, so a symbolic link or a relative
// path still matches.
TEST(OsProcess, ThisProgramsDirectory) { EXPECT_TRUE(fs::equivalent(program_directory(), OWN_DIR)); }

TEST(OsProcess, AProgramThatIsNowhereIsNotFound) { EXPECT_EQ(program_find("no-such-program-plonkavia"), ""); }

// Stream 0 is the child's standard input, stream 1 its descriptor 3; the
// stand-in writes what it read into its last argument.
TEST(OsProcess, ChildReadsEachStreamOnItsDescriptor)
{
    temp_dir dir;
    std::string record = (dir.path / "record.txt").string();
    std::vector<int> writers;
    child_id child = -1;
    std::string err;
    ASSERT_TRUE(child_start(STAND_IN,
                            {"-i", "pipe:0", "-i", "pipe:3", "an argument with spaces \"and quotes\"", record}, 2,
                            writers, child, err))
        << err;
    ASSERT_EQ(writers.size(), 2u);
    // The frames are far larger than a usual pipe buffer, so this write finishes only if the child
    // reads meanwhile. The sound bytes are ones a text-mode pipe would change or take for the end.
    const std::string frames(300000, '\xAB'), sound = "\x80\x81\n\r\n\x1a";
    EXPECT_EQ(pipe_write_all(writers[0], reinterpret_cast<const uint8_t *>(frames.data()), frames.size(), 10000),
              pipe_write_result::written);
    EXPECT_EQ(pipe_write_all(writers[1], reinterpret_cast<const uint8_t *>(sound.data()), sound.size(), 10000),
              pipe_write_result::written);
    // Closing the writing ends gives the child its end of input. It reads every stream to the end
    // before exiting, so waiting first would hang.
    for (int fd : writers)
        close(fd);
    EXPECT_EQ(child_wait(child), 0);
    EXPECT_EQ(contents(record), "-i\npipe:0\n-i\npipe:3\nan argument with spaces \"and quotes\"\n"
                                "pipe:0 300000 bytes, CRC-32 " +
                                    crc_of(frames) + "\npipe:3 6 bytes, CRC-32 " + crc_of(sound) + "\n");
}

// The stand-in reads only descriptor 3 here: standard input fills and stalls
// until descriptor 3 ends, and once the child has gone the pipe is broken
// (a failed write, not a signal).
TEST(OsProcess, AReaderThatStallsThenGoesAway)
{
    // On POSIX systems a write to a pipe without readers raises SIGPIPE, which by default would
    // end the test program itself before the broken result could be seen.
    write_signals_ignore();
    temp_dir dir;
    std::vector<int> writers;
    child_id child = -1;
    std::string err;
    ASSERT_TRUE(child_start(STAND_IN, {"pipe:3", (dir.path / "record.txt").string()}, 2, writers, child, err)) << err;
    // One mebibyte is more than the pipe is expected to hold, so the write must run into its limit
    // of 300 with bytes left over.
    const std::string block(1 << 20, 'x');
    const uint8_t *bytes = reinterpret_cast<const uint8_t *>(block.data());
    EXPECT_EQ(pipe_write_all(writers[0], bytes, block.size(), 300), pipe_write_result::stalled);
    // This ends the one stream the child reads, so it writes its record and exits with 0 although
    // its standard input was never touched.
    close(writers[1]);
    EXPECT_EQ(child_wait(child), 0);
    EXPECT_EQ(pipe_write_all(writers[0], bytes, block.size(), 300), pipe_write_result::broken);
    close(writers[0]);
}

TEST(OsProcess, AChildThatCannotStartSaysSo)
{
    std::vector<int> writers;
    child_id child = -1;
    std::string err;
    EXPECT_FALSE(child_start((fs::path(OWN_DIR) / "no-such-program").string(), {}, 1, writers, child, err));
    EXPECT_NE(err.find("cannot start"), std::string::npos) << err;
    EXPECT_TRUE(writers.empty());
}

TEST(OsProcess, AKilledChildHasNoExitStatusOfZero)
{
    temp_dir dir;
    std::vector<int> writers;
    child_id child = -1;
    std::string err;
    ASSERT_TRUE(child_start(STAND_IN, {"pipe:0", (dir.path / "record.txt").string()}, 1, writers, child, err)) << err;
    // The child cannot have finished by itself: its input is still open, so it is starting or
    // blocked in a read. Closing writers[0] before the wait would let it end normally with status
    // 0 and write its record.
    child_kill(child);
    EXPECT_NE(child_wait(child), 0);
    close(writers[0]);
    EXPECT_FALSE(fs::exists(dir.path / "record.txt")) << "it ended before reading its input to the end";
}
