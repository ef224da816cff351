/*
 * Passes the chosen frames to one ffmpeg process, counting each on the way. The encoder and
 * counters are shared state, so preview_open must succeed before preview_frame, and preview_close
 * ends the stream. The caller asks preview_takes first; preview_frame itself skips nothing.
 */
#include "capture/preview.h"

#include <algorithm>
#include <vector>

#include "capture/ffmpeg.h"
#include "capture/outputs.h"
#include "core/screen.h"
#include "platform/frame_rate.h"

namespace {

constexpr size_t FRAMES_AHEAD = 16;

constexpr size_t GIF_COLOURS = 256;

ffmpeg_process encoder;
preview_counts counts;

// Sorts a copy because std::unique only drops equal neighbours. Whole words are compared, so the
// top byte must be the same in every pixel.
bool more_colours_than_a_gif(const uint32_t *pixels)
{
    std::vector<uint32_t> colours(pixels, pixels + SCREEN_PIXELS);
    std::sort(colours.begin(), colours.end());
    return size_t(std::unique(colours.begin(), colours.end()) - colours.begin()) > GIF_COLOURS;
}

bool ends_with(const std::string &s, const std::string &tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

int preview_rate() { return std::min(PREVIEW_RATE, frame_rate()); }

bool preview_takes(long k)
{
    // A frame is taken when the scaled count steps up: at 15 from a show of 70, frame 4 gives 60 /
    // 70 = 0 and frame 5 gives 75 / 70 = 1, so 0, 5, 10, 14 are taken. Frame 0 needs its own test,
    // as -15 / 70 also truncates to 0.
    return k == 0 || k * preview_rate() / frame_rate() != (k - 1) * preview_rate() / frame_rate();
}

std::string preview_format(const std::string &file)
{
    if (ends_with(file, ".webp"))
        return "webp";
    if (ends_with(file, ".gif"))
        return "gif";
    return "";
}

bool preview_open(int output_id, std::string &err)
{
    const std::string &file = output_target(output_id);
    std::vector<std::string> args = ffmpeg_screen_input(preview_rate());
    // Effort 4 of 6: a tenth of the encoding time of the slowest effort for a file 4 % larger.
    if (preview_format(file) == "webp")
        args.insert(args.end(), {"-c:v", "libwebp_anim", "-lossless", "0", "-quality", "70", "-compression_level", "4",
                                 "-pix_fmt", "bgra", "-loop", "0", "-f", "webp"});
    else
        args.insert(args.end(), {"-vf",
                                 "split[a][b];[a]palettegen=stats_mode=single:reserve_transparent=0[p];"
                                 "[b][p]paletteuse=new=1:dither=none",
                                 "-loop", "0", "-f", "gif"});
    args.push_back(output_path(output_id));
    return encoder.start(args, {FRAMES_AHEAD * SCREEN_FRAME_BYTES}, output_id, err);
}

void preview_frame(const uint32_t *pixels)
{
    counts.frames++;
    counts.beyond_gif += more_colours_than_a_gif(pixels);
    encoder.put(0, pixels, SCREEN_FRAME_BYTES);
}

preview_counts preview_made() { return counts; }

bool preview_close(std::string &err) { return encoder.finish(err); }
