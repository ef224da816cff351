#include "capture/video.h"

#include "capture/ffmpeg.h"
#include "capture/outputs.h"
#include "platform/frame_rate.h"
#include "platform/sound.h"

namespace {

constexpr size_t FRAMES_AHEAD = 128;  // video frames queued for ffmpeg at most
constexpr int KEYFRAME_SECONDS = 2;   // seeking in an upload lands within 2 s; longer saves only 1-3 %
constexpr int SHARE_CRF = 28;

ffmpeg_process encoder;

std::string scale_filter(const capture_options &o)
{
    if (o.native)
        return "setsar=5/6";
    return "scale=" + std::to_string(o.width) + ":" + std::to_string(o.height) + ":flags=neighbor,setsar=1";
}

}  // namespace

// Chosen by measuring encode time, size and PSNR against the exact frames (see
// the README): pixel art scaled 5x6 has hard edges and flat colours, so the
// tune that spends no bits on a film's grain (psnr) and full-resolution colour
// (4:4:4: at 4:2:0 one colour sample spans the edge of a 5-pixel column,
// and the edges of coloured text lose some 4 dB) beat the slower presets.
std::vector<std::string> video_settings(const capture_options &o)
{
    std::vector<std::string> s = {"-vf", scale_filter(o), "-fps_mode", "passthrough"};
    if (o.quality == video_quality::archive) {
        // Lossless in RGB: decoded, every pixel is the show's.
        s.insert(s.end(), {"-c:v", "libx264rgb", "-qp", "0", "-preset", "ultrafast", "-pix_fmt", "bgr0"});
        return s;
    }
    s.insert(s.end(), {"-c:v", "libx264", "-preset", "superfast", "-tune", "psnr", "-crf", std::to_string(SHARE_CRF),
                       "-g", std::to_string(KEYFRAME_SECONDS * frame_rate()), "-pix_fmt", "yuv444p"});
    return s;
}

bool video_open(const capture_options &o, int output_id, std::string &err)
{
    std::vector<std::string> args = ffmpeg_screen_input(frame_rate());
    args.insert(args.end(), {"-probesize", "32", "-analyzeduration", "0", "-f", "u8", "-ar", std::to_string(MIX_RATE),
                             "-ac", "2", "-i", "pipe:3"});
    std::vector<std::string> settings = video_settings(o);
    args.insert(args.end(), settings.begin(), settings.end());
    // A device or FIFO has no name to choose the container by (/dev/null), and
    // cannot seek back as an MP4 file's index needs: a stream of Matroska.
    if (output_written_into(output_id))
        args.insert(args.end(), {"-f", "matroska"});
    args.push_back(output_path(output_id));
    return encoder.start(args, {FRAMES_AHEAD * SCREEN_FRAME_BYTES, 0}, output_id, err);
}

void video_frame(const uint32_t *pixels) { encoder.put(0, pixels, SCREEN_FRAME_BYTES); }

void video_sound(const uint8_t *samples, size_t bytes) { encoder.put(1, samples, bytes); }

bool video_close(std::string &err) { return encoder.finish(err); }
