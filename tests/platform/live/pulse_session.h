// A PulseAudio server of the test's own with a null sink at the show's format
// (22,050 Hz, unsigned 8-bit, stereo: nothing is converted on the way), and a
// recorder of that sink's monitor that notes when every sample frame was
// played, on the monotonic clock.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

struct pulse_server {
    std::filesystem::path dir;
    pid_t pid = -1;
    std::string address;  // for PULSE_SERVER
    std::string failure;  // why it did not start; empty once it answers

    explicit pulse_server(const std::filesystem::path &where);
    ~pulse_server();
};

struct sink_recording {
    std::vector<uint8_t> bytes;  // interleaved left, right
    // Least-squares line through the reads: frame k was played at
    // first_ns + k x ns_per_frame.
    double first_ns = 0, ns_per_frame = 0;
    size_t frames() const { return bytes.size() / 2; }
    int64_t played_at_ns(size_t frame) const { return int64_t(first_ns + double(frame) * ns_per_frame); }
    size_t frame_played_at(int64_t ns) const;  // the first frame played at or after `ns`
};

class sink_recorder {
public:
    explicit sink_recorder(const std::string &server);  // starts recording; check ok()
    ~sink_recorder();
    bool ok() const { return started; }
    sink_recording stop();

private:
    void run(void *stream);
    std::thread worker;
    std::atomic<bool> stopping{false};
    bool started = false;
    std::vector<uint8_t> bytes;
    std::vector<std::pair<double, double>> stamps;  // frames read so far, when the last was played
};

int64_t monotonic_ns();
