// plonkavia-capture: the show on the offline backend, written out as video,
// sound track, stills and a storyboard.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "capture/options.h"
#include "capture/outputs.h"
#include "capture/progress.h"
#include "capture/recorder.h"
#include "capture/video.h"
#include "capture/wav.h"
#include "core/demo.h"
#include "core/music.h"
#include "platform/offline.h"
#include "platform/png.h"
#include "platform/sound.h"

namespace {

constexpr int STORYBOARD_COLUMNS = 5;
constexpr int EXIT_USAGE = 2;

int fail(const std::string &message)
{
    std::fprintf(stderr, "plonkavia-capture: %s\n", message.c_str());
    return 1;
}

std::string absolute(const std::string &path)
{
    if (path.empty() || path[0] == '/')
        return path;
    char cwd[4096];
    return getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + path : path;
}

bool has_data(const std::string &dir)
{
    struct stat st;
    return stat((dir + "/data").c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The media directory: as given, else the current directory when it holds
// `data`, else the installed media.
std::string media_dir(const capture_options &o)
{
    if (!o.media.empty())
        return o.media;
    return has_data(".") ? "." : PLK_INSTALLED_MEDIA;
}

// Points `file` at the temporary file that stands for it until the run succeeds.
bool reserve(std::string &file, std::string &err)
{
    if (file.empty())
        return true;
    file = output_reserve(absolute(file), err);
    return !file.empty();
}

// Reserves every output file up front, so that an unwritable one fails
// before the show runs rather than after.
bool reserve_outputs(capture_options &o, std::string &err)
{
    if (!reserve(o.video, err) || !reserve(o.wav, err) || !reserve(o.storyboard, err))
        return false;
    for (still_request &st : o.stills)
        if (!reserve(st.file, err))
            return false;
    return true;
}

bool finish_outputs(const capture_options &o, recorder &r, std::string &err)
{
    if (!r.error.empty()) {
        err = r.error;
        return false;
    }
    if (!o.video.empty() && !video_close(err))
        return false;
    // The sound track lasts exactly as long as the frames.
    r.sound.resize(size_t(offline_sample_frames(r.frames)) * 2, 0x80);
    if (!o.wav.empty() && !write_wav(o.wav, r.sound, MIX_RATE)) {
        err = "cannot write the sound track";
        return false;
    }
    if (!o.storyboard.empty()) {
        int w = 0, h = 0;
        std::vector<uint32_t> sheet = storyboard_sheet(r.board, STORYBOARD_COLUMNS, w, h);
        if (!save_png(o.storyboard.c_str(), sheet.data(), w, h)) {
            err = "cannot write the storyboard";
            return false;
        }
    }
    return outputs_commit(err);
}

}  // namespace

int main(int argc, char **argv)
{
    capture_options o;
    std::string err = parse_options(argc, argv, o);
    if (!err.empty()) {
        std::fprintf(stderr, "plonkavia-capture: %s\nTry 'plonkavia-capture --help'.\n", err.c_str());
        return EXIT_USAGE;
    }
    if (o.help) {
        std::fputs(usage_text, stdout);
        return 0;
    }
    if (!o.video.empty() && !ffmpeg_available())
        return fail("ffmpeg not found: --video needs the ffmpeg program (Debian package ffmpeg)");

    recorder r;
    if (!reserve_outputs(o, err))
        return fail(err);
    recorder_start(r, o);
    std::string media = media_dir(o);
    if (!has_data(media) || chdir(media.c_str()) != 0)
        return fail("no media in " + media + "/data (generate them with mkmedia, or give --media)");
    if (!o.video.empty() && !video_open(o.video, o.native, err))
        return fail(err);

    sound_offline_sink([&r](const uint8_t *samples, size_t bytes) { recorder_sound(r, samples, bytes); });
    gfx_use_offline(o.keys, [&r](const BITMAP *screen, long, bool shown) {
        recorder_frame(r, screen, shown);
        progress_update(r.frames, mp_sngpos);
    });
    progress_begin();
    int status = demo_main(o.depth);
    std::fflush(stdout);
    progress_end(r.frames);
    if (!finish_outputs(o, r, err))
        return fail(err);
    for (const std::string &note : r.still_notes)
        std::fprintf(stderr, "plonkavia-capture: %s\n", note.c_str());
    if (!o.storyboard.empty())
        std::fprintf(stderr, "plonkavia-capture: storyboard of %zu sections\n", r.board.frames.size());
    return status;
}
