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

void remove_temps_and_children()
{
    for (int i = 0; i < temp_count; i++)
        if (temps[i])
            unlink(temps[i]);
    for (int i = 0; i < child_count; i++)
        if (children[i] > 0) {
            kill(-children[i], SIGKILL);  // the child's group, when it leads one (with children of its own)
            kill(children[i], SIGKILL);
        }
}

void on_signal(int sig)
{
    remove_temps_and_children();
    _exit(128 + sig);
}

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
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaction(sig, &sa, nullptr);
    // A reader that goes away (a FIFO's, ffmpeg) shows as a failed write, with its message.
    signal(SIGPIPE, SIG_IGN);
}

std::string reason() { return std::strerror(errno); }

// The file a name stands for, links followed, also a link to a file not yet made:
// writing through a link writes its file and keeps the link.
std::string resolve(const std::string &target, std::error_code &ec)
{
    constexpr int MAX_LINKS = 40;
    fs::path p = fs::absolute(target, ec);
    for (int i = 0; i < MAX_LINKS && !ec && fs::is_symlink(fs::symlink_status(p, ec)); i++) {
        fs::path link = fs::read_symlink(p, ec);
        p = link.is_absolute() ? link : p.parent_path() / link;
    }
    return fs::weakly_canonical(p, ec).string();
}

// "dir/show.mp4" -> "dir/.show-XXXXXX.mp4": hidden, unique, and the extension
// stays last, since ffmpeg chooses the container by it.
std::string temp_template(const fs::path &real, int &suffix)
{
    std::string ext = real.extension().string();
    suffix = int(ext.size());
    std::string name = real.stem().string();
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

}  // namespace

int output_reserve(const std::string &target, const std::string &what, std::string &err)
{
    install_cleanup();
    std::error_code ec;
    output o;
    o.target = target;
    o.what = what;
    o.real = resolve(target, ec);
    if (ec || target.empty() || target.back() == '/') {
        err = "cannot write " + target + ": not a file name";
        return -1;
    }
    for (const output &other : outputs)
        if (other.real == o.real) {
            err = target + " is given twice (" + other.what + " and " + what + "): each output needs a file of its own";
            return -1;
        }
    struct stat st;
    bool exists = stat(o.real.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        err = "cannot write " + target + ": it is a directory";
        return -1;
    }
    if (exists && !S_ISREG(st.st_mode)) {
        if (access(o.real.c_str(), W_OK) != 0) {
            err = "cannot write " + target + ": " + reason();
            return -1;
        }
    } else if (!make_temp(o, err)) {
        return -1;
    }
    outputs.push_back(o);
    return int(outputs.size()) - 1;
}

bool output_scratch(const std::string &path, std::string &err)
{
    install_cleanup();
    return register_temp(path, err);
}

const std::string &output_target(int id) { return outputs[id].target; }

const std::string &output_path(int id) { return outputs[id].temp.empty() ? outputs[id].real : outputs[id].temp; }

int output_fd(int id, std::string &err)
{
    output &o = outputs[id];
    if (o.fd < 0)
        o.fd = open(o.real.c_str(), O_WRONLY | O_CLOEXEC);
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
    for (int i = 0; i < child_count; i++)  // gone for good once the capture has ended
        if (children[i] > 0)
            waitpid(children[i], nullptr, 0);
    // And the encoders of stopped segments, handed to this process (video.cpp).
    if (child_count > 0)
        while (waitpid(-1, nullptr, 0) > 0) {}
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
