// scripts/setup while another package manager holds apt's locks: it waits,
// saying who holds them, then goes on; after its bound it gives up with a
// message and installs nothing. apt's directories are moved into a temporary
// directory with APT_CONFIG, and apt-get, dpkg-query and id are stand-ins:
// one package is missing, apt-get only writes down what it was asked, and
// setup believes it is root.
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "core/run_process.h"
#include "package/read_file.h"

namespace {

namespace fs = std::filesystem;

void write_file(const fs::path &path, const std::string &text, bool executable = false)
{
    std::ofstream(path) << text;
    if (executable)
        chmod(path.c_str(), 0755);
}

struct apt_sandbox {
    temp_dir dir;
    fs::path lock_frontend, apt_log;

    apt_sandbox()
    {
        for (const char *d : {"dpkg", "lists", "archives", "bin"})
            fs::create_directory(dir.path / d);
        // apt looks for its lock files beside the status file, so moving Dir::State::status moves
        // the front-end lock to dpkg/lock-frontend as well.
        write_file(dir.path / "apt.conf", "Dir::State::status \"" + (dir.path / "dpkg/status").string() +
                                              "\";\nDir::State::Lists \"" + (dir.path / "lists").string() +
                                              "/\";\nDir::Cache::Archives \"" + (dir.path / "archives").string() +
                                              "/\";\n");
        lock_frontend = dir.path / "dpkg/lock-frontend";
        apt_log = dir.path / "apt-get.log";
        // The loop leaves the last argument in $last, the package asked about: xdotool exits with
        // 1 as not installed, other names print the installed status.
        write_file(
            dir.path / "bin/dpkg-query",
            "#!/bin/sh\nfor a; do last=$a; done\n[ \"$last\" = xdotool ] && exit 1\necho 'install ok installed'\n",
            true);
        // Each call appends its arguments as one line, so the log exists only once apt-get has
        // run. The tests rely on that to show that nothing was started.
        write_file(dir.path / "bin/apt-get", "#!/bin/sh\necho \"$*\" >>'" + apt_log.string() + "'\n", true);
        write_file(dir.path / "bin/id", "#!/bin/sh\necho 0\n", true);
    }

    process_run setup(int lock_seconds) const
    {
        process_run run;
        run.program = PLK_SOURCE_DIR "/scripts/setup";
        run.set_env = {{"PATH", (dir.path / "bin").string() + ":" + std::getenv("PATH")},
                       {"APT_CONFIG", (dir.path / "apt.conf").string()},
                       {"SETUP_LOCK_SECONDS", std::to_string(lock_seconds)}};
        run.timeout_seconds = 60;
        return run;
    }
};

// Takes the lock the way apt does (an fcntl write lock) until released.
struct held_lock {
    int fd;
    explicit held_lock(const fs::path &path) : fd(open(path.c_str(), O_RDWR | O_CREAT, 0640))
    {
        // Start and length stay zero, which for fcntl means the whole file, even while it is
        // empty. F_SETLK returns at once with an error if another process has the lock, rather
        // than waiting.
        struct flock l = {};
        l.l_type = F_WRLCK;
        l.l_whence = SEEK_SET;
        EXPECT_EQ(fcntl(fd, F_SETLK, &l), 0) << path;
    }
    // Closing the descriptor drops the process's fcntl lock. Setting fd to -1 lets a test release
    // early and the destructor call this again without closing a reused descriptor number.
    void release()
    {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
    ~held_lock() { release(); }
};

TEST(SetupLock, FreeLockInstallsAtOnce)
{
    apt_sandbox box;
    process_result r = run_process(box.setup(600));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("waiting"), std::string::npos) << r.out;
    EXPECT_NE(read_file(box.apt_log).find("install -y -q --no-install-recommends xdotool"), std::string::npos);
}

TEST(SetupLock, WaitsForTheHolderThenInstalls)
{
    apt_sandbox box;
    held_lock lock(box.lock_frontend);
    auto start = std::chrono::steady_clock::now();
    running_process child = start_process(box.setup(600));
    // Gives the script time to reach the lock and report the wait; the log must be checked before
    // the release, after which apt-get may run.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_FALSE(fs::exists(box.apt_log)) << "apt-get ran while the lock was held";
    lock.release();
    process_result r = finish_process(child);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // The lock was taken by this test process, so its own pid is the one the script has to name.
    std::string holder = "process " + std::to_string(getpid());
    EXPECT_NE(r.out.find("setup: waiting for another package manager to finish (" + holder), std::string::npos)
        << r.out;
    std::string asked = read_file(box.apt_log);
    // The bound given in SETUP_LOCK_SECONDS is also handed on to apt-get as its own lock timeout.
    EXPECT_NE(asked.find("DPkg::Lock::Timeout=600 update"), std::string::npos) << asked;
    EXPECT_NE(asked.find("install -y -q --no-install-recommends xdotool"), std::string::npos) << asked;
}

TEST(SetupLock, GivesUpAfterItsBound)
{
    apt_sandbox box;
    // Held until the end of the test, so the bound of 1 s has to run out. Declared after the
    // sandbox, it is also released before the sandbox goes away.
    held_lock lock(box.lock_frontend);
    process_result r = run_process(box.setup(1));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("still holds the package lock after 1 s"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(box.apt_log)) << "apt-get ran although the lock was never free";
}

}  // namespace
