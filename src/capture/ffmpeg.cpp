#include "capture/ffmpeg.h"

#include <cstdint>

#include "capture/outputs.h"
#include "core/screen.h"
#include "platform/os/files.h"
#include "platform/os/process.h"

static_assert(SCREEN_FRAME_BYTES == size_t(SCREEN_PIXELS) * 4);

bool ffmpeg_available() { return !program_find("ffmpeg").empty(); }

std::vector<std::string> ffmpeg_screen_input(int rate)
{
    const std::string size = std::to_string(SCREEN_W) + "x" + std::to_string(SCREEN_H);
    return {"-hide_banner",
            "-loglevel",
            "error",
            "-nostdin",
            "-y",
            "-probesize",
            "32",
            "-analyzeduration",
            "0",
            "-f",
            "rawvideo",
            "-pixel_format",
            "bgr0",
            "-video_size",
            size,
            "-framerate",
            std::to_string(rate),
            "-i",
            "pipe:0"};
}

// ffmpeg's failures are a broken pipe or an exit status: said of the file it
// writes, and a full disk named as such.
std::string ffmpeg_process::failure(const std::string &what) const
{
    return "cannot write " + output_target(output) + ": " +
           (file_system_full(output_path(output)) ? "no space left on the device (" + what + ")" : what);
}

bool ffmpeg_process::start(const std::vector<std::string> &args, const std::vector<size_t> &limits, int output_id,
                           std::string &err)
{
    output = output_id;
    std::vector<int> ours;
    if (!child_start(program_find("ffmpeg"), args, limits.size(), ours, child, err))
        return false;
    output_child(child);
    for (size_t i = 0; i < limits.size(); i++) {
        pipes.push_back(std::make_unique<pipe_writer>());
        pipes.back()->start(ours[i], limits[i]);
    }
    return true;
}

void ffmpeg_process::put(size_t i, const void *data, size_t bytes)
{
    if (!pipes[i]->put(static_cast<const uint8_t *>(data), bytes))
        run_abort(failure(pipes[i]->error()));
}

bool ffmpeg_process::finish(std::string &err)
{
    bool written = true;
    for (auto &p : pipes)  // every stream is finished, whatever the others did
        if (!p->finish() && written) {
            written = false;
            err = failure(p->error());
        }
    int status = child_wait(child);
    output_child_ended(child);
    if (written && status != 0) {
        written = false;
        err = failure("ffmpeg failed");
    }
    return written;
}
