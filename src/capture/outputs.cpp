#include "capture/outputs.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "capture/fd_write.h"

namespace fs = std::filesystem;

namespace {

struct output {
    std::string target, what;
    std::string real;  // the file the target names, links followed: what "the same file" means
    std::string temp;  // empty when written straight into the target
    int fd = -1;
};
std::vector<output> outputs;

// What the signal handler may touch: fixed arrays filled before the count
// that makes an entry visible is raised.
constexpr int MAX_TEMPS = 1024, MAX_CHILDREN = 64;  // children: the encoders of a video's segments
char *temps[MAX_TEMPS];
std::atomic<int> temp_count{0};
pid_t children[MAX_CHILDREN];
std::atomic<int> child_count{0};

// Stops the children first, so that none writes a file after its removal.
// Only calls that are safe in a signal handler.
void remove_temps_and_children()
{
    bool stopped = false;
    for (int i = 0; i < child_count; i++)
        if (children[i] > 0) {
            kill(-children[i], SIGKILL);  // the child's group, when it leads one (with children of its own)
            kill(children[i], SIGKILL);
            waitpid(children[i], nullptr, 0);
            children[i] = 0;
            stopped = true;
        }
    // The encoders of stopped segments, handed to this process (video.cpp), are reaped too.
    if (stopped)
        while (waitpid(-1, nullptr, 0) > 0) {}
    for (int i = 0; i < temp_count; i++)
        if (temps[i])
            unlink(temps[i]);
}

void on_signal(int sig)
{
    remove_temps_and_children();
    _exit(128 + sig);
}

// A fault (a crash, an abort) cleans up too, then ends as the fault would,
// core dump included.
void on_fault(int sig)
{
    remove_temps_and_children();
    signal(sig, SIG_DFL);
    raise(sig);
}

// Every signal whose default action ends the program and that can be caught.
constexpr int ENDING_SIGNALS[] = {
    SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGPOLL,
#ifdef SIGPWR
    SIGPWR,
#endif
};
constexpr int FAULT_SIGNALS[] = {SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGSYS, SIGTRAP};

void install_cleanup()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    std::atexit(outputs_discard);
    struct sigaction sa = {};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    for (int sig : ENDING_SIGNALS)
        sigaction(sig, &sa, nullptr);
    // A handler already there (a sanitizer's report) is left in place.
    sa.sa_handler = on_fault;
    for (int sig : FAULT_SIGNALS) {
        struct sigaction before;
        if (sigaction(sig, nullptr, &before) == 0 && before.sa_handler == SIG_DFL)
            sigaction(sig, &sa, nullptr);
    }
    // A reader that goes away (a FIFO's, ffmpeg) shows as a failed write, with
    // its message, and so does a file grown past the size limit (EFBIG).
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
}

// Opens a device or FIFO without blocking, and keeps it non-blocking: a FIFO
// nobody reads is waited for STALL_SECONDS at most, at the opening as at
// every write (write_within_stall); -1 with errno set (ETIMEDOUT when no
// reader came).
int open_for_writing(const std::string &file)
{
    constexpr int RETRY_MS = 50;
    for (int waited = 0;; waited += RETRY_MS) {
        int fd = open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0 || errno != ENXIO)
            return fd;
        if (waited >= STALL_SECONDS * 1000) {
            errno = ETIMEDOUT;
            return -1;
        }
        usleep(RETRY_MS * 1000);
    }
}

std::string reason()
{
    if (errno == ETIMEDOUT)
        return "nothing has read from it for " + std::to_string(STALL_SECONDS) + " s";
    return std::strerror(errno);
}

// Whether a path names one of the process's open descriptors (/dev/stdout
// leads there): the descriptor is the target, whatever it is open on.
bool is_descriptor(const fs::path &p)
{
    const std::string s = p.string();
    return s.rfind("/proc/self/fd/", 0) == 0 || s.rfind("/dev/fd/", 0) == 0;
}

// The file a name stands for, links followed, also a link to a file not yet made:
// writing through a link writes its file and keeps the link. A name the
// system opens as something else than a file (a device, a FIFO, /dev/stdout)
// is kept by its name: it is written straight into (`into`).
std::string resolve(const std::string &target, bool &into, std::error_code &ec)
{
    fs::path p = fs::absolute(target, ec);
    struct stat st;
    into = stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
    if (into)
        return p.string();
    const fs::path named = p;
    constexpr int MAX_LINKS = 40;
    for (int i = 0; i < MAX_LINKS && !ec && fs::is_symlink(fs::symlink_status(p, ec)); i++) {
        into = is_descriptor(p);
        if (into)
            return named.string();
        fs::path link = fs::read_symlink(p, ec);
        p = link.is_absolute() ? link : p.parent_path() / link;
    }
    return fs::weakly_canonical(p, ec).string();
}

// The longest file name the directory takes.
size_t name_limit(const fs::path &dir)
{
    long limit = pathconf(dir.c_str(), _PC_NAME_MAX);
    return limit > 0 ? size_t(limit) : 255;
}

// "dir/show.mp4" -> "dir/.show-XXXXXX.mp4": hidden, unique, and the extension
// stays last, since ffmpeg chooses the container by it. A name near the
// system's limit gets a shorter stem, so that every name it takes is accepted.
std::string temp_template(const fs::path &real, int &suffix)
{
    constexpr size_t ADDED = 8;  // the dot and "-XXXXXX"
    std::string ext = real.extension().string();
    suffix = int(ext.size());
    std::string name = real.stem().string();
    size_t limit = name_limit(real.parent_path());
    if (name.size() + ext.size() + ADDED > limit && limit > ext.size() + ADDED)
        name.resize(limit - ext.size() - ADDED);
    name.insert(name.begin(), '.');  // not "." + stem: GCC 12 warns wrongly on that form
    return (real.parent_path() / (name + "-XXXXXX" + ext)).string();
}

bool register_temp(const std::string &path, std::string &err)
{
    if (temp_count == MAX_TEMPS) {
        err = "too many output files";
        return false;
    }
    temps[temp_count] = strdup(path.c_str());
    temp_count++;
    return true;
}

bool make_temp(output &o, std::string &err)
{
    if (temp_count == MAX_TEMPS) {
        err = "too many output files";
        return false;
    }
    int suffix = 0;
    std::string name = temp_template(o.real, suffix);
    o.fd = mkstemps(name.data(), suffix);
    if (o.fd < 0) {
        err = "cannot write " + o.target + ": " + reason();
        return false;
    }
    // mkstemp makes the file private; the finished file gets the usual mode.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(o.fd, 0666 & ~mask);
    o.temp = name;
    return register_temp(name, err);
}

bool is_read_only(const struct stat &st, const std::string &file)
{
    // The mode too: root may write anything, yet a file made read-only is meant to stay.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(file.c_str(), W_OK) != 0;
}

// Why the file `real` cannot be (or become) the output `target`, or "" when
// it can: checked when the output is reserved and again just before the
// temporary files are moved into place, since the target may change meanwhile.
std::string target_fault(const std::string &target, const std::string &real)
{
    struct stat st;
    if (stat(real.c_str(), &st) != 0)
        return "";
    if (S_ISDIR(st.st_mode))
        return "cannot write " + target + ": it is a directory";
    if (S_ISREG(st.st_mode) && is_read_only(st, real))
        return "cannot write " + target + ": it is read-only";
    if (!S_ISREG(st.st_mode) && access(real.c_str(), W_OK) != 0)
        return "cannot write " + target + ": " + reason();
    return "";
}

// Why a temporary file cannot be moved onto its target now, or "".
std::string replace_fault(const output &o)
{
    std::string fault = target_fault(o.target, o.real);
    struct stat st;
    if (fault.empty() && stat(o.real.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        fault = "cannot write " + o.target + ": it is no longer a file";
    std::string dir = fs::path(o.real).parent_path().string();
    if (fault.empty() && access(dir.c_str(), W_OK) != 0)
        fault = "cannot write " + o.target + ": " + reason();
    return fault;
}

}  // namespace

int output_reserve(const std::string &target, const std::string &what, std::string &err)
{
    install_cleanup();
    std::error_code ec;
    output o;
    o.target = target;
    o.what = what;
    bool into = false;
    o.real = resolve(target, into, ec);
    if (target.empty() || target.back() == '/') {
        err = "cannot write " + target + ": not a file name";
        return -1;
    }
    if (ec) {
        err = "cannot write " + target + ": " + ec.message();
        return -1;
    }
    for (const output &other : outputs)
        if (other.real == o.real) {
            err = target + " is given twice (" + other.what + " and " + what + "): each output needs a file of its own";
            return -1;
        }
    err = target_fault(target, o.real);
    if (!err.empty())
        return -1;
    if (!into && !make_temp(o, err))
        return -1;
    outputs.push_back(o);
    return int(outputs.size()) - 1;
}

bool output_scratch(const std::string &path, std::string &err)
{
    install_cleanup();
    return register_temp(path, err);
}

bool outputs_check_media(const std::string &data_dir, std::string &err)
{
    std::error_code ec;
    for (const output &o : outputs) {
        struct stat target;
        if (stat(o.real.c_str(), &target) != 0 || !S_ISREG(target.st_mode))
            continue;
        for (const fs::directory_entry &media : fs::directory_iterator(data_dir, ec)) {
            struct stat file;
            if (stat(media.path().c_str(), &file) == 0 && file.st_dev == target.st_dev &&
                file.st_ino == target.st_ino) {
                err = "cannot write " + o.target + ": it is the show's media file " + media.path().string();
                return false;
            }
        }
    }
    return true;
}

const std::string &output_target(int id) { return outputs[id].target; }

const std::string &output_path(int id) { return outputs[id].temp.empty() ? outputs[id].real : outputs[id].temp; }

bool output_written_into(int id) { return outputs[id].temp.empty(); }

int output_fd(int id, std::string &err)
{
    output &o = outputs[id];
    if (o.fd < 0)
        o.fd = open_for_writing(o.real);
    if (o.fd < 0)
        err = output_error(id);
    return o.fd;
}

bool output_close(int id, std::string &err)
{
    output &o = outputs[id];
    if (o.fd < 0)
        return true;
    // A full disk may show only when the data reach it: at fsync, or at close.
    bool ok = o.temp.empty() || fsync(o.fd) == 0;
    if (!ok)
        err = output_error(id);
    if (close(o.fd) != 0 && ok) {
        ok = false;
        err = output_error(id);
    }
    o.fd = -1;
    return ok;
}

std::string output_error(int id) { return "cannot write " + outputs[id].target + ": " + reason(); }

void output_child(pid_t pid)
{
    for (int i = 0; i < child_count; i++)
        if (children[i] == 0) {  // a slot freed by output_child_ended
            children[i] = pid;
            return;
        }
    if (child_count < MAX_CHILDREN) {
        children[child_count] = pid;
        child_count++;
    }
}

void output_child_ended(pid_t pid)
{
    for (int i = 0; i < child_count; i++)
        if (children[i] == pid)
            children[i] = 0;
}

bool outputs_commit(std::string &err)
{
    for (size_t i = 0; i < outputs.size(); i++)
        if (!output_close(int(i), err))
            return false;
    // All or nothing: no file is replaced while another cannot be.
    for (const output &o : outputs) {
        err = o.temp.empty() ? "" : replace_fault(o);
        if (!err.empty())
            return false;
    }
    for (output &o : outputs) {
        if (o.temp.empty())
            continue;
        if (std::rename(o.temp.c_str(), o.real.c_str()) != 0) {
            err = "cannot write " + o.target + ": " + reason();
            return false;
        }
        o.temp.clear();
    }
    outputs.clear();
    temp_count = 0;
    return true;
}

void outputs_discard()
{
    remove_temps_and_children();
    temp_count = 0;
    child_count = 0;
    for (output &o : outputs)
        if (o.fd >= 0)
            close(o.fd);
    outputs.clear();
}

void run_abort(const std::string &message, int status)
{
    std::fflush(stdout);
    outputs_discard();
    std::fprintf(stderr, "plonkavia-capture: %s\n", message.c_str());
    _exit(status);
}
