#include "capture/video.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <thread>

#include "capture/ffmpeg.h"
#include "capture/outputs.h"
#include "platform/frame_rate.h"
#include "platform/sound.h"

namespace {

// Frames queued for ffmpeg at most: the encoder sets the pace, and a few
// frames keep it fed while the show draws the next.
constexpr size_t FRAMES_AHEAD = 8;
constexpr int KEYFRAME_SECONDS = 2;  // seeking in an upload lands within 2 s; longer saves only 1-3 %
constexpr int SHARE_CRF = 28;
// A segment is as long as the distance between key frames, so that the
// joined video has them where a single encoder puts them.
constexpr int SEGMENT_SECONDS = KEYFRAME_SECONDS;
// Threads of each segment's encoder: as many segments as there are cores run
// at once, and x264 keeps two threads busier than one when others wait.
constexpr int SEGMENT_ENCODER_THREADS = 2;

ffmpeg_process encoder;

std::string scale_filter(const capture_options &o)
{
    if (o.native)
        return "setsar=5/6";
    return "scale=" + std::to_string(o.width) + ":" + std::to_string(o.height) + ":flags=neighbor,setsar=1";
}

// The segments of one video, when it is encoded in parallel. The capture
// forks at the first frame of each segment: the child, which has the whole
// show as it stands, encodes that segment's frames and ends; the parent plays
// on, encodes the sound meanwhile, and at the end joins the segments and the
// sound, both copied as they are.
struct segmented_video {
    bool on = false;
    const capture_options *options = nullptr;
    int output = -1;                    // the video to make
    std::string file;                   // and the file written for it
    std::vector<std::string> segments;  // their files, in order
    std::string sound_file;             // the sound, in the video's own container
    ffmpeg_process sound_encoder;
    std::vector<pid_t> running;
    size_t at_once = 1;
    long frames = 0;  // frames given so far (in a segment's process: left to encode)
    bool in_segment = false;
    std::string failure;
};
segmented_video seg;

std::vector<std::string> sound_input()
{
    return {"-probesize", "32", "-analyzeduration", "0", "-f", "u8", "-ar", std::to_string(MIX_RATE), "-ac", "2"};
}

// The sound alone, encoded as the video's container chooses for it: the
// same codec and settings as when one encoder makes the whole video.
bool start_sound(std::string &err)
{
    size_t dot = seg.file.rfind('.');
    seg.sound_file = seg.file + ".sound" + (dot == std::string::npos ? "" : seg.file.substr(dot));
    if (!output_scratch(seg.sound_file, err))
        return false;
    std::vector<std::string> args = {"-hide_banner", "-loglevel", "error", "-nostdin", "-y"};
    std::vector<std::string> input = sound_input();
    args.insert(args.end(), input.begin(), input.end());
    args.insert(args.end(), {"-i", "pipe:0", seg.sound_file});
    return seg.sound_encoder.start(args, {0}, seg.output, err);
}

std::vector<std::string> encoder_input_and_settings(const capture_options &o)
{
    std::vector<std::string> args = ffmpeg_screen_input(frame_rate());
    std::vector<std::string> settings = video_settings(o);
    args.insert(args.end(), settings.begin(), settings.end());
    return args;
}

// Segments end in the order they start (they are all as long), so the oldest is waited for.
bool wait_for_segment(std::string &err)
{
    pid_t pid = seg.running.front();
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    seg.running.erase(seg.running.begin());
    output_child_ended(pid);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    err = "cannot write " + output_target(seg.output) + ": the encoder of a segment failed";
    return false;
}

// In the child: from here on this process only encodes its segment.
void become_segment(const std::string &file)
{
    seg.in_segment = true;
    seg.frames = long(SEGMENT_SECONDS) * frame_rate();
    seg.running.clear();
    // The show's console text is the parent's to print.
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    std::vector<std::string> args = encoder_input_and_settings(*seg.options);
    args.insert(args.end(), {"-threads", std::to_string(SEGMENT_ENCODER_THREADS), file});
    std::string err;
    if (!encoder.start(args, {FRAMES_AHEAD * SCREEN_FRAME_BYTES}, seg.output, err))
        run_abort(err);
}

void start_segment()
{
    std::string err;
    while (seg.running.size() >= seg.at_once)
        if (!wait_for_segment(err))
            run_abort(err);
    char number[16];
    std::snprintf(number, sizeof number, "%05zu", seg.segments.size());
    std::string file = seg.file + ".part" + number + ".mp4";
    if (!output_scratch(file, err))
        run_abort(err);
    seg.segments.push_back(file);
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0)
        run_abort("cannot start the encoder of a segment");
    // Each segment's process leads a group of its own with its ffmpeg, so
    // that stopping the run stops both (outputs_discard signals the group).
    if (pid == 0) {
        setpgid(0, 0);
        return become_segment(file);
    }
    setpgid(pid, pid);
    seg.running.push_back(pid);
    output_child(pid);
}

// "file 'PATH'" lines for ffmpeg's concat reader, quotes escaped its way.
std::string concat_list()
{
    std::string list;
    for (const std::string &f : seg.segments) {
        list += "file '";
        for (char c : f)
            list += c == '\'' ? std::string("'\\''") : std::string(1, c);
        list += "'\n";
    }
    return list;
}

bool join_segments(std::string &err)
{
    while (!seg.running.empty())
        if (!wait_for_segment(err))
            return false;
    std::string list_file = seg.file + ".parts.txt";
    if (!output_scratch(list_file, err))
        return false;
    std::FILE *f = std::fopen(list_file.c_str(), "w");
    std::string list = concat_list();
    if (!f || std::fwrite(list.data(), 1, list.size(), f) != list.size() || std::fclose(f) != 0) {
        err = "cannot write " + output_target(seg.output) + ": cannot write the list of its segments beside it";
        return false;
    }
    if (!seg.sound_encoder.finish(err))
        return false;
    std::vector<std::string> args = {"-hide_banner", "-loglevel", "error", "-nostdin", "-y",   "-f",           "concat",
                                     "-safe",        "0",         "-i",    list_file,  "-i",   seg.sound_file, "-map",
                                     "0:v",          "-map",      "1:a",   "-c",       "copy", seg.file};
    ffmpeg_process joiner;
    bool ok = joiner.start(args, {}, seg.output, err) && joiner.finish(err);
    for (const std::string &s : seg.segments)
        unlink(s.c_str());
    unlink(list_file.c_str());
    unlink(seg.sound_file.c_str());
    return ok;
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
    seg.at_once = std::thread::hardware_concurrency();
    // A device or FIFO is written as one stream, by one encoder.
    if (seg.at_once > 1 && !output_written_into(output_id)) {
        seg.on = true;
        seg.options = &o;
        seg.output = output_id;
        seg.file = output_path(output_id);
        // The encoder of a segment whose process is stopped comes to this
        // process rather than to init, which here may never reap it.
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        return start_sound(err);
    }
    std::vector<std::string> args = ffmpeg_screen_input(frame_rate());
    std::vector<std::string> input = sound_input();
    args.insert(args.end(), input.begin(), input.end());
    args.insert(args.end(), {"-i", "pipe:3"});
    std::vector<std::string> settings = video_settings(o);
    args.insert(args.end(), settings.begin(), settings.end());
    // A device or FIFO has no name to choose the container by (/dev/null), and
    // cannot seek back as an MP4 file's index needs: a stream of Matroska.
    if (output_written_into(output_id))
        args.insert(args.end(), {"-f", "matroska"});
    args.push_back(output_path(output_id));
    return encoder.start(args, {FRAMES_AHEAD * SCREEN_FRAME_BYTES, 0}, output_id, err);
}

void video_frame(const uint32_t *pixels)
{
    if (seg.on && !seg.in_segment && seg.frames++ % (long(SEGMENT_SECONDS) * frame_rate()) == 0)
        start_segment();
    if (seg.on && !seg.in_segment)
        return;
    encoder.put(0, pixels, SCREEN_FRAME_BYTES);
    if (seg.in_segment && --seg.frames == 0)
        video_segment_end();
}

void video_sound(const uint8_t *samples, size_t bytes)
{
    if (seg.in_segment)
        return;
    if (seg.on)
        seg.sound_encoder.put(0, samples, bytes);
    else
        encoder.put(1, samples, bytes);
}

bool video_in_segment() { return seg.in_segment; }

void video_segment_end()
{
    std::string err;
    bool ok = encoder.finish(err);
    if (!ok)
        std::fprintf(stderr, "plonkavia-capture: %s\n", err.c_str());
    _exit(ok ? 0 : 1);
}

bool video_close(std::string &err) { return seg.on ? join_segments(err) : encoder.finish(err); }
