#include "capture/preview.h"

#include <vector>

#include "capture/ffmpeg.h"
#include "core/screen.h"
#include "platform/frame_rate.h"

namespace {

constexpr size_t FRAME_BYTES = size_t(SCREEN_PIXELS) * 4;
constexpr size_t FRAMES_AHEAD = 16;

ffmpeg_process encoder;

bool ends_with(const std::string &s, const std::string &tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string preview_format(const std::string &file)
{
    if (ends_with(file, ".webp"))
        return "webp";
    if (ends_with(file, ".gif"))
        return "gif";
    return "";
}

bool preview_open(const std::string &file, std::string &err)
{
    const std::string size = std::to_string(SCREEN_W) + "x" + std::to_string(SCREEN_H);
    std::vector<std::string> args = {"-hide_banner",
                                     "-loglevel",
                                     "error",
                                     "-nostdin",
                                     "-y",
                                     "-f",
                                     "rawvideo",
                                     "-pixel_format",
                                     "bgr0",
                                     "-video_size",
                                     size,
                                     "-framerate",
                                     std::to_string(frame_rate()),
                                     "-i",
                                     "pipe:0"};
    if (preview_format(file) == "webp")
        args.insert(args.end(), {"-c:v", "libwebp_anim", "-lossless", "1", "-compression_level", "6", "-pix_fmt",
                                 "bgra", "-loop", "0", "-f", "webp"});
    else
        args.insert(args.end(), {"-vf",
                                 "split[a][b];[a]palettegen=stats_mode=single:reserve_transparent=0[p];"
                                 "[b][p]paletteuse=new=1:dither=none",
                                 "-loop", "0", "-f", "gif"});
    args.push_back(file);
    return encoder.start(args, {FRAMES_AHEAD * FRAME_BYTES}, err);
}

void preview_frame(const uint32_t *pixels) { encoder.put(0, pixels, FRAME_BYTES); }

bool preview_close(std::string &err)
{
    if (encoder.finish(err))
        return true;
    err = "cannot write the preview: " + err;
    return false;
}
