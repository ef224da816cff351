// What the capture program takes from the running show: at every advance of
// the virtual clock, the frame for the video, the timeline, the stills, the
// storyboard and the preview; from the mixer, the sound. Everything is
// streamed to its file as it is made, so the memory stays the same however
// long the show runs.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "capture/options.h"
#include "capture/storyboard.h"
#include "capture/timeline.h"
#include "capture/wav.h"

// The output files of the run, by their numbers from output_reserve (-1 = not asked for).
struct output_ids {
    int video = -1, wav = -1, timeline = -1, storyboard = -1, preview = -1;
    std::vector<int> stills;
};

struct recorder {
    const capture_options *options = nullptr;
    output_ids files;
    std::unique_ptr<wav_writer> wav;
    std::unique_ptr<timeline_writer> timeline;
    std::vector<long> still_frames;  // the frame each still was taken at, -1 = not yet
    std::vector<std::string> still_notes;
    storyboard board;
    std::vector<long> cue_reached_at;  // shown-frame index per section, -1 = not yet
    int next_section = 0;
    std::deque<long> panels_due;          // frames the storyboard takes, in order
    std::deque<long> clips_due;           // first frames of the preview's clips, in order
    long clip_first = -1, clip_end = -1;  // resolved --from and --to, -1 = not yet
    std::vector<uint8_t> sound;           // mixed but not yet given to the outputs
    long sound_start = 0;                 // the sample frame sound[0] is
    long sound_written = 0;               // sample frames given to the outputs
    long frames = 0, shown = 0;
    bool recorded = false;           // the last frame went into the clip
    int last_pos = 0, last_row = 0;  // the song as the previous frame left it
    long song_ended_at = -1;         // the first frame after the song stopped
    int next_cue = 0;                // the show's next cue (SHOW_CUES) the song has not passed
    long next_cue_since = 0;         // the frame the song passed the one before
};

// Opens the streamed outputs (sound track, timeline) of reserved files.
void recorder_start(recorder &r, const capture_options &o, const output_ids &files);
void recorder_frame(recorder &r, const struct BITMAP *screen, bool shown);
// True once the clip has ended and no later frame is wanted: every still is
// taken, and no storyboard or preview (which take from the whole show) is made.
bool recorder_done(const recorder &r);
void recorder_sound(recorder &r, const uint8_t *samples, size_t bytes);
// Checks that every moment asked for came, completes the sound and closes
// the streamed outputs; aborts the run with a message otherwise.
void recorder_finish(recorder &r);
