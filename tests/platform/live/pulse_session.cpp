/*
 * Starts a PulseAudio server in directories of its own and records the monitor of its null sink,
 * so that sample frames can be matched to monotonic clock times. The server is forked and then
 * probed until a record stream opens. The recorder connects to a server address and lets a worker
 * thread gather bytes and time stamps; stopping it joins that thread and fits a line through the
 * stamps, which converts frame numbers to times and back.
 */
#include "pulse_session.h"

#include <pulse/simple.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace fs = std::filesystem;

namespace {

constexpr int RATE = 22050;
constexpr size_t READ_BYTES = 256 * 2;  // 11.6 ms a read

pa_sample_spec show_format() { return {PA_SAMPLE_U8, RATE, 2}; }

}  // namespace

int64_t monotonic_ns()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

pulse_server::pulse_server(const fs::path &where) : dir(where)
{
    fs::create_directories(dir / "runtime");
    fs::create_directories(dir / "home");
    fs::permissions(dir / "runtime", fs::perms::owner_all);
    address = "unix:" + (dir / "runtime" / "native").string();
    pid = fork();
    if (pid == 0) {
        setenv("PULSE_RUNTIME_PATH", (dir / "runtime").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (dir / "runtime").c_str(), 1);
        setenv("HOME", (dir / "home").c_str(), 1);
        setenv("PULSE_STATE_PATH", (dir / "home").c_str(), 1);
        std::string log = (dir / "server.log").string();
        freopen(log.c_str(), "w", stdout);
        freopen(log.c_str(), "a", stderr);
        execlp("pulseaudio", "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "-L",
               "module-null-sink sink_name=plk rate=22050 format=u8 channels=2", "-L", "module-native-protocol-unix",
               nullptr);
        // Reached only if the exec failed; _exit skips the exit handlers and stdio flushing
        // inherited from the test process.
        _exit(127);
    }
    if (pid < 0) {
        failure = "cannot fork";
        return;
    }
    // Up to 5 s for the server to answer.
    for (int attempt = 0; attempt < 50; attempt++) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            // The child is already reaped, so the destructor must not signal or wait for this pid.
            pid = -1;
            failure = "pulseaudio ended at once (see " + (dir / "server.log").string() + ")";
            return;
        }
        pa_sample_spec spec = show_format();
        pa_simple *probe = pa_simple_new(address.c_str(), "plk-probe", PA_STREAM_RECORD, "plk.monitor", "probe", &spec,
                                         nullptr, nullptr, nullptr);
        if (probe) {
            pa_simple_free(probe);
            return;
        }
        usleep(100000);
    }
    failure = "pulseaudio does not answer";
}

pulse_server::~pulse_server()
{
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

size_t sink_recording::frame_played_at(int64_t ns) const
{
    double k = (double(ns) - first_ns) / ns_per_frame;
    // Rounds up to the next whole frame: k = 2.3 gives 3, while 2.0000005, a rounding error above
    // 2, still gives 2. Times before the first frame give 0.
    return k <= 0 ? 0 : size_t(k + 0.999999);
}

sink_recorder::sink_recorder(const std::string &server)
{
    pa_sample_spec spec = show_format();
    pa_buffer_attr attr{};
    attr.maxlength = uint32_t(-1);
    attr.fragsize = READ_BYTES;
    pa_simple *stream = pa_simple_new(server.c_str(), "plk-recorder", PA_STREAM_RECORD, "plk.monitor", "monitor", &spec,
                                      nullptr, &attr, nullptr);
    if (!stream)
        return;
    started = true;
    // The worker owns the stream from here on and frees it when its loop ends.
    worker = std::thread([this, stream] { run(stream); });
}

sink_recorder::~sink_recorder()
{
    if (worker.joinable())
        stop();
}

// Each read ends with the frame the source has just taken in, its latency ago.
void sink_recorder::run(void *s)
{
    auto *stream = static_cast<pa_simple *>(s);
    uint8_t chunk[READ_BYTES];
    while (!stopping) {
        if (pa_simple_read(stream, chunk, sizeof chunk, nullptr) < 0)
            break;
        int64_t now = monotonic_ns();
        pa_usec_t latency = pa_simple_get_latency(stream, nullptr);
        bytes.insert(bytes.end(), chunk, chunk + sizeof chunk);
        // Two bytes make a frame, so the first read is stamped 256. The latency is in
        // microseconds, the clock in nanoseconds.
        stamps.emplace_back(double(bytes.size() / 2), double(now) - double(latency) * 1000.0);
    }
    pa_simple_free(stream);
}

sink_recording sink_recorder::stop()
{
    stopping = true;
    // The worker fills bytes and stamps without a lock, so they may be read only after the join.
    if (worker.joinable())
        worker.join();
    sink_recording r;
    r.bytes = std::move(bytes);
    // The line through (frames, time) of every read, by least squares.
    double n = double(stamps.size()), sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (auto [x, y] : stamps) {
        sx += x;
        // Times count from the first stamp to keep the sums small enough for a double's precision.
        sy += y - stamps.front().second;
        sxx += x * x;
        sxy += x * (y - stamps.front().second);
    }
    if (n >= 2) {
        r.ns_per_frame = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        // With stamps 256 at T and 512 at T + 11.61 ms, the slope is 45,352 ns and frame 0 falls
        // at T - 11.61 ms.
        r.first_ns = stamps.front().second + (sy - r.ns_per_frame * sx) / n;
    }
    return r;
}
