#include "capture/recorder.h"

#include "capture/timeline.h"
#include "capture/video.h"
#include "core/music.h"
#include "platform/gfx.h"
#include "platform/png.h"

#include "core/screen.h"

namespace {

bool at_or_after(int pos, int row, int cue_pos, int cue_row)
{
    return pos > cue_pos || (pos == cue_pos && row >= cue_row);
}

void take_stills(recorder &r, const uint32_t *rgb, int pos, int row)
{
    const std::vector<still_request> &stills = r.options->stills;
    for (size_t i = 0; i < stills.size(); i++) {
        const still_request &st = stills[i];
        bool now = st.frame >= 0 ? r.frames - 1 == st.frame : at_or_after(pos, row, st.pos, st.row);
        if (r.still_taken[i] || !now)
            continue;
        r.still_taken[i] = true;
        r.still_notes.push_back("still " + std::to_string(i + 1) + " is frame " + std::to_string(r.frames - 1) +
                                ", position " + std::to_string(pos) + " row " + std::to_string(row));
        if (!save_png(st.file.c_str(), rgb, SCREEN_W, SCREEN_H) && r.error.empty())
            r.error = "cannot write the still for " + std::to_string(i + 1) + ". --still";
    }
}

// A section's cue is tested before its first frame is drawn, so the first frame
// of a section is the first one shown after the song has reached the cue.
// `index` counts the shown frames before this one.
void take_sections(recorder &r, const uint32_t *rgb, int pos, int row, long index)
{
    for (int i = r.next_section; i < show_section_count; i++)
        if (r.cue_reached_at[i] < 0 && at_or_after(r.last_pos, r.last_row, show_sections[i].pos, show_sections[i].row))
            r.cue_reached_at[i] = index;
    while (r.next_section < show_section_count) {
        int i = r.next_section;
        if (r.cue_reached_at[i] < 0 || index < r.cue_reached_at[i] + show_sections[i].skip)
            break;
        storyboard_add(r.board, rgb, pos, row);
        r.next_section++;
    }
}

bool stills_pending(const recorder &r)
{
    for (bool taken : r.still_taken)
        if (!taken)
            return true;
    return false;
}

}  // namespace

void recorder_start(recorder &r, const capture_options &o)
{
    r.options = &o;
    r.still_taken.assign(o.stills.size(), false);
    r.cue_reached_at.assign(show_section_count, -1);
}

void recorder_frame(recorder &r, const BITMAP *screen, bool shown)
{
    static uint32_t rgb[SCREEN_PIXELS];
    const capture_options &o = *r.options;
    long index = r.shown;
    bool board = shown && !o.storyboard.empty();
    int pos = mp_sngpos, row = mp_patpos;
    r.frames++;
    if (shown)
        r.shown++;
    if (!o.video.empty() || board || stills_pending(r)) {
        bitmap_to_rgb32(screen, rgb);
        take_stills(r, rgb, pos, row);
        if (board)
            take_sections(r, rgb, pos, row, index);
        if (!o.video.empty())
            video_frame(rgb);
    }
    r.last_pos = pos;
    r.last_row = row;
}

void recorder_sound(recorder &r, const uint8_t *samples, size_t bytes)
{
    r.sound.insert(r.sound.end(), samples, samples + bytes);
    if (!r.options->video.empty())
        video_sound(samples, bytes);
}
