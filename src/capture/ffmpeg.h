// An ffmpeg process fed through pipes: input i of its command line reads
// "pipe:0" for the first stream and "pipe:3", "pipe:4", ... for the others.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "capture/pipe_writer.h"

// True when an ffmpeg program is on the PATH.
bool ffmpeg_available();

// Bytes of one 320x200 frame of 0x00RRGGBB pixels, as the screen input carries them.
constexpr size_t SCREEN_FRAME_BYTES = 320 * 200 * 4;

// The start of a command line whose first input, pipe:0, carries 320x200
// frames at `rate` a second. It is fully described, so ffmpeg need not read
// ahead to probe it, which it would otherwise do one input after the other.
std::vector<std::string> ffmpeg_screen_input(int rate);

class ffmpeg_process {
public:
    // Starts ffmpeg with `args` (without the program name) and one stream per
    // entry of `limits` (bytes queued at most, 0 = no limit), the first on
    // descriptor 0 and the others from 3 on; false with `err` set. It writes
    // the output `output_id`, which its failures name.
    bool start(const std::vector<std::string> &args, const std::vector<size_t> &limits, int output_id,
               std::string &err);
    // Queues data for stream `i`; aborts the run when ffmpeg has failed or stalled.
    void put(size_t i, const void *data, size_t bytes);
    // Ends the streams and waits for ffmpeg; false with `err` set if it failed.
    bool finish(std::string &err);

private:
    std::string failure(const std::string &what) const;
    pid_t pid = -1;
    int output = -1;
    std::vector<std::unique_ptr<pipe_writer>> pipes;
};
