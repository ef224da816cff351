// plonkavia-capture: the show on the offline backend, written out as video,
// sound track, timeline, stills, a storyboard and a preview.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "capture/ffmpeg.h"
#include "capture/options.h"
#include "capture/outputs.h"
#include "capture/preview.h"
#include "capture/progress.h"
#include "capture/recorder.h"
#include "capture/video.h"
#include "core/demo.h"
#include "platform/frame_rate.h"
#include "platform/offline.h"
#include "platform/os/process.h"
#include "platform/sound.h"

namespace {

constexpr int EXIT_USAGE = 2;

int fail(const std::string &message)
{
    std::fprintf(stderr, "plonkavia-capture: %s\n", message.c_str());
    return 1;
}

bool has_data(const std::string &dir)
{
    struct stat st;
    return stat((dir + "/data").c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The media directory: as given, else the current directory when it holds
// `data`, else this program's own directory when it does (an unpacked
// archive), else the installed media.
std::string media_dir(const capture_options &o)
{
    if (!o.media.empty())
        return o.media;
    if (has_data("."))
        return ".";
    std::string beside = program_directory();
    return !beside.empty() && has_data(beside) ? beside : PLK_INSTALLED_MEDIA;
}

bool reserve(const std::string &file, const std::string &what, int &id, std::string &err)
{
    if (file.empty())
        return true;
    id = output_reserve(file, what, err);
    return id >= 0;
}

// Reserves every output file up front (before the show changes directory), so
// that a bad one fails before the run rather than after it.
bool reserve_outputs(const capture_options &o, output_ids &ids, std::string &err)
{
    if (!reserve(o.video, "--video", ids.video, err) || !reserve(o.wav, "--wav", ids.wav, err) ||
        !reserve(o.timeline, "--timeline", ids.timeline, err) ||
        !reserve(o.storyboard, "--storyboard", ids.storyboard, err) ||
        !reserve(o.preview, "--preview", ids.preview, err))
        return false;
    ids.stills.assign(o.stills.size(), -1);
    for (size_t i = 0; i < o.stills.size(); i++)
        if (!reserve(o.stills[i].file, "--still " + o.stills[i].when.text, ids.stills[i], err))
            return false;
    return true;
}

bool open_encoders(const capture_options &o, const output_ids &ids, std::string &err)
{
    if (ids.video >= 0 && !video_open(o, ids.video, err))
        return false;
    return ids.preview < 0 || preview_open(ids.preview, err);
}

// Completes the outputs once the show has played what they need.
int finish_run(recorder &r, const capture_options &o, int status)
{
    std::fflush(stdout);
    progress_encoding();
    recorder_finish(r);
    progress_end(r.frames);
    std::string err;
    if (!outputs_commit(err))
        return fail(err);
    for (const std::string &note : r.still_notes)
        std::fprintf(stderr, "plonkavia-capture: %s\n", note.c_str());
    if (!o.storyboard.empty())
        std::fprintf(stderr, "plonkavia-capture: storyboard of %zu sections\n", r.board.frames.size());
    if (!o.preview.empty())
        std::fprintf(stderr, "plonkavia-capture: preview of %ld frames, %ld of more than 256 colours\n",
                     preview_made().frames, preview_made().beyond_gif);
    return status;
}

}  // namespace

int main(int argc, char **argv)
{
    capture_options o;
    std::string err = parse_options(argc, argv, o);
    if (err.empty() && !o.preview.empty() && preview_format(o.preview).empty())
        err = "--preview wants a file name ending in .webp or .gif, got '" + o.preview + "'";
    if (!err.empty()) {
        std::fprintf(stderr, "plonkavia-capture: %s\nTry 'plonkavia-capture --help'.\n", err.c_str());
        return EXIT_USAGE;
    }
    if (o.help) {
        std::fputs(usage_text, stdout);
        return 0;
    }
    if (o.fps)
        set_frame_rate(o.fps);
    if ((!o.video.empty() || !o.preview.empty()) && !ffmpeg_available())
        return fail("ffmpeg not found: --video and --preview need the ffmpeg program (Debian package ffmpeg; on "
                    "Windows ffmpeg.exe, on the PATH or beside this program)");

    output_ids ids;
    if (!reserve_outputs(o, ids, err))
        return fail(err);
    std::string media = media_dir(o);
    if (!has_data(media) || chdir(media.c_str()) != 0)
        return fail("no media in " + media + "/data (generate them with mkmedia, or give --media)");
    if (!outputs_check_media("data", err))
        return fail(err);
    if (!open_encoders(o, ids, err))
        return fail(err);
    recorder r;
    recorder_start(r, o, ids);

    sound_offline_sink([&r](const uint8_t *samples, size_t bytes) { recorder_sound(r, samples, bytes); });
    gfx_use_offline(o.keys, [&](const BITMAP *screen, long, bool shown) {
        recorder_frame(r, screen, shown);
        progress_update(r.frames - 1, r.last_pos, r.last_row, r.recorded);
        if (recorder_done(r))  // the rest of the show would be played for nothing
            std::exit(finish_run(r, o, 0));
    });
    progress_begin(o, ids.video >= 0 || ids.preview >= 0);
    return finish_run(r, o, demo_main(o.depth));
}
