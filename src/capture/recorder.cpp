#include "capture/recorder.h"

#include <mikmod.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "capture/outputs.h"
#include "capture/png_writer.h"
#include "capture/preview.h"
#include "capture/sections.h"
#include "capture/video.h"
#include "core/module_check.h"
#include "core/music.h"
#include "core/screen.h"
#include "platform/frame_rate.h"
#include "platform/gfx.h"
#include "platform/sound.h"
#include "scenes/cues.h"

namespace {

// The screen as 0x00RRGGBB pixels, converted only when something takes the frame.
class frame_pixels {
public:
    explicit frame_pixels(const BITMAP *s) : screen(s) {}
    const uint32_t *get()
    {
        if (!converted && screen)
            bitmap_to_rgb32(screen, rgb);
        else if (!converted)
            std::fill(rgb, rgb + SCREEN_PIXELS, 0u);  // black before the show sets its mode
        converted = true;
        return rgb;
    }

private:
    static uint32_t rgb[SCREEN_PIXELS];
    const BITMAP *screen;
    bool converted = false;
};
uint32_t frame_pixels::rgb[SCREEN_PIXELS];

constexpr int STORYBOARD_COLUMNS = 5;
constexpr int BYTES_PER_SAMPLE_FRAME = 2;  // 8-bit stereo
constexpr uint8_t SILENCE = 0x80;
// Once the song has stopped, the show can still finish what is under way
// (an animation of a fixed length); after this long it waits on the music for good.
constexpr int SONG_END_GRACE_SECONDS = 60;

std::string where(long frame, int pos, int row)
{
    return "frame " + std::to_string(frame) + ", position " + std::to_string(pos) + " row " + std::to_string(row);
}

void take_stills(recorder &r, long frame, frame_pixels &rgb, int pos, int row)
{
    const std::vector<still_request> &stills = r.options->stills;
    for (size_t i = 0; i < stills.size(); i++) {
        if (r.still_frames[i] >= 0 || !moment_reached(stills[i].when, frame, pos, row))
            continue;
        r.still_frames[i] = frame;
        r.still_notes.push_back("still " + std::to_string(i + 1) + " is " + where(frame, pos, row));
        write_png(r.files.stills[i], rgb.get(), SCREEN_W, SCREEN_H);
    }
}

// The storyboard's panel and the preview's clip of a section come a moment after its first frame.
void section_starts(recorder &r, int i, long frame)
{
    auto later = [frame](double seconds) { return frame + std::lround(seconds * frame_rate()); };
    if (show_sections[i].board_at != LEFT_OUT)
        r.panels_due.push_back(later(show_sections[i].board_at));
    if (show_sections[i].preview_at != LEFT_OUT)
        r.clips_due.push_back(later(show_sections[i].preview_at));
}

// A panel is the first shown frame at or after its moment; a clip's frames
// are those of the virtual clock from its first frame on, for PREVIEW_SECONDS.
void take_board_and_preview(recorder &r, long frame, bool shown, frame_pixels &rgb)
{
    while (shown && !r.panels_due.empty() && frame >= r.panels_due.front()) {
        if (r.files.storyboard >= 0)
            storyboard_add(r.board, rgb.get(), frame, frame_rate());
        r.panels_due.pop_front();
    }
    while (!r.clips_due.empty() && frame >= r.clips_due.front() + long(PREVIEW_SECONDS) * frame_rate())
        r.clips_due.pop_front();
    if (r.files.preview >= 0 && !r.clips_due.empty() && frame >= r.clips_due.front() &&
        preview_takes(frame - r.clips_due.front()))
        preview_frame(rgb.get());
}

// A section's cue is tested before its first frame is drawn, so the first frame
// of a section is the first one shown after the song has reached the cue.
// `index` counts the shown frames before this one.
void take_sections(recorder &r, long frame, long index)
{
    for (int i = r.next_section; i < show_section_count; i++)
        if (r.cue_reached_at[i] < 0 && song_reached(r.last_pos, r.last_row, show_sections[i].pos, show_sections[i].row))
            r.cue_reached_at[i] = index;
    while (r.next_section < show_section_count) {
        int i = r.next_section;
        if (r.cue_reached_at[i] < 0 || index < r.cue_reached_at[i] + show_sections[i].skip)
            break;
        section_starts(r, i, frame);
        r.next_section++;
    }
}

void follow_clip(recorder &r, long frame, int pos, int row)
{
    const capture_options &o = *r.options;
    if (r.clip_first < 0 && (!o.has_from || moment_reached(o.from, frame, pos, row)))
        r.clip_first = frame;
    if (r.clip_end >= 0 || !o.has_to || !moment_reached(o.to, frame, pos, row))
        return;
    if (r.clip_first < 0 || r.clip_first == frame)
        run_abort("--to " + o.to.text + " comes at " + where(frame, pos, row) + ", not after --from " +
                      (o.has_from ? o.from.text : "0") + ": the clip would be empty",
                  2);
    r.clip_end = frame;
}

bool in_clip(const recorder &r, long frame) { return r.clip_first >= 0 && (r.clip_end < 0 || frame < r.clip_end); }

void give_sound(recorder &r, const uint8_t *samples, size_t bytes)
{
    if (r.wav)
        r.wav->samples(samples, bytes);
    if (r.files.video >= 0)
        video_sound(samples, bytes);
    r.sound_written += long(bytes / BYTES_PER_SAMPLE_FRAME);
}

// Hands the outputs the clip's part of the sound mixed before sample frame `upto`.
void settle_sound(recorder &r, long upto)
{
    long held = long(r.sound.size() / BYTES_PER_SAMPLE_FRAME);
    long settled = std::min(upto, r.sound_start + held) - r.sound_start;
    if (settled <= 0)
        return;
    long first = r.clip_first >= 0 ? offline_sample_frames(r.clip_first) : LONG_MAX;
    long end = r.clip_end >= 0 ? offline_sample_frames(r.clip_end) : LONG_MAX;
    long from = std::max(r.sound_start, first), to = std::min(r.sound_start + settled, end);
    if (from < to)
        give_sound(r, &r.sound[size_t(from - r.sound_start) * BYTES_PER_SAMPLE_FRAME],
                   size_t(to - from) * BYTES_PER_SAMPLE_FRAME);
    r.sound.erase(r.sound.begin(), r.sound.begin() + settled * BYTES_PER_SAMPLE_FRAME);
    r.sound_start += settled;
}

bool key_still_to_come(const offline_keys &keys, long frame)
{
    for (long press : keys.presses)
        if (press >= frame)
            return true;
    for (const offline_keys::range &held : keys.esc_held)
        if (held.last >= frame)
            return true;
    return false;
}

// A song that has stopped moves no cue any more: a show still running long
// after would wait for a key for ever.
//
// And a song that plays on without passing the show's next cue (which the
// module check refuses when it sees it) ends the run after the longest song:
// it would go on until the disk is full.
void watch_song(recorder &r, long frame, int pos, int row)
{
    if (Player_Active()) {
        r.song_ended_at = -1;
        for (; r.next_cue < SHOW_CUE_COUNT &&
               song_reached(pos, row, SHOW_CUES[r.next_cue].pos, SHOW_CUES[r.next_cue].row);
             r.next_cue++)
            r.next_cue_since = frame;
        if (r.next_cue < SHOW_CUE_COUNT && frame - r.next_cue_since > long(SONG_MAX_SECONDS) * frame_rate())
            run_abort("the song has played for " + std::to_string(SONG_MAX_SECONDS / 60) +
                      " minutes without passing position " + std::to_string(SHOW_CUES[r.next_cue].pos) + " row " +
                      std::to_string(SHOW_CUES[r.next_cue].row) + ", where the show waits (" + where(frame, pos, row) +
                      "): stopped");
        return;
    }
    if (r.song_ended_at < 0)
        r.song_ended_at = frame;
    if (frame - r.song_ended_at >= long(SONG_END_GRACE_SECONDS) * frame_rate() &&
        !key_still_to_come(r.options->keys, frame))
        run_abort("the song ended at " + where(r.song_ended_at, pos, row) +
                  " and the show waits for a key that no --keys script gives: stopped");
}

std::string beyond_the_end(const char *option, const moment &m, const recorder &r)
{
    return option + m.text + " is beyond the end of the show (its last frame is " +
           where(r.frames - 1, r.last_pos, r.last_row) + ")";
}

// In a process that encodes one segment of the video: only its frames.
void segment_frame(recorder &r, const BITMAP *screen)
{
    frame_pixels rgb(screen);
    long frame = r.frames++;
    follow_clip(r, frame, mp_sngpos, mp_patpos);
    if (!in_clip(r, frame))
        video_segment_end();
    video_frame(rgb.get());
}

}  // namespace

void recorder_start(recorder &r, const capture_options &o, const output_ids &files)
{
    r.options = &o;
    r.files = files;
    r.still_frames.assign(o.stills.size(), -1);
    r.cue_reached_at.assign(show_section_count, -1);
    if (files.wav >= 0)
        r.wav = std::make_unique<wav_writer>(files.wav, MIX_RATE);
    if (files.timeline >= 0)
        r.timeline = std::make_unique<timeline_writer>(files.timeline);
}

void recorder_frame(recorder &r, const BITMAP *screen, bool shown)
{
    if (video_in_segment())
        return segment_frame(r, screen);
    frame_pixels rgb(screen);
    long frame = r.frames++;
    long index = r.shown;
    int pos = mp_sngpos, row = mp_patpos;
    if (shown)
        r.shown++;
    follow_clip(r, frame, pos, row);
    take_stills(r, frame, rgb, pos, row);
    if (shown)
        take_sections(r, frame, index);
    r.recorded = in_clip(r, frame);
    if (r.recorded) {
        if (r.timeline)
            r.timeline->frame(frame, pos, row, screen);
        if (r.files.video >= 0)
            video_frame(rgb.get());
    }
    take_board_and_preview(r, frame, shown, rgb);
    settle_sound(r, offline_sample_frames(frame + 1));
    watch_song(r, frame, pos, row);
    r.last_pos = pos;
    r.last_row = row;
}

bool recorder_done(const recorder &r)
{
    if (r.clip_end < 0 || r.files.storyboard >= 0 || r.files.preview >= 0)
        return false;
    return std::all_of(r.still_frames.begin(), r.still_frames.end(), [](long f) { return f >= 0; });
}

void recorder_sound(recorder &r, const uint8_t *samples, size_t bytes)
{
    r.sound.insert(r.sound.end(), samples, samples + bytes);
}

void recorder_finish(recorder &r)
{
    if (video_in_segment())  // the show ended within the segment
        video_segment_end();
    const capture_options &o = *r.options;
    if (o.has_from && r.clip_first < 0)
        run_abort(beyond_the_end("--from ", o.from, r), 2);
    if (o.has_to && r.clip_end < 0)
        run_abort(beyond_the_end("--to ", o.to, r), 2);
    for (size_t i = 0; i < o.stills.size(); i++)
        if (r.still_frames[i] < 0)
            run_abort(beyond_the_end("--still ", o.stills[i].when, r));
    long end = r.clip_end >= 0 ? r.clip_end : r.frames;
    settle_sound(r, offline_sample_frames(end));
    // The sound lasts exactly as long as the frames, even where the mixer had not caught up.
    long missing = offline_sample_frames(end) - offline_sample_frames(r.clip_first) - r.sound_written;
    std::vector<uint8_t> silence(size_t(std::max(0L, missing)) * BYTES_PER_SAMPLE_FRAME, SILENCE);
    if (!silence.empty())
        give_sound(r, silence.data(), silence.size());
    if (r.wav)
        r.wav->finish();
    if (r.timeline)
        r.timeline->finish();
    std::string err;
    if (r.files.video >= 0 && !video_close(err))
        run_abort(err);
    if (r.files.preview >= 0 && !preview_close(err))
        run_abort(err);
    if (r.files.storyboard >= 0) {
        int w = 0, h = 0;
        std::vector<uint32_t> sheet = storyboard_sheet(r.board, STORYBOARD_COLUMNS, w, h);
        write_png(r.files.storyboard, sheet.data(), w, h);
    }
}
