// What the capture program takes from the running show: at every advance of
// the virtual clock, the frame for the video, the stills and the storyboard;
// from the mixer, the sound.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "capture/options.h"
#include "capture/storyboard.h"

struct recorder {
    const capture_options *options = nullptr;
    std::vector<bool> still_taken;
    std::vector<std::string> still_notes;  // where each still was taken
    storyboard board;
    std::vector<long> cue_reached_at;  // shown-frame index per section, -1 = not yet
    int next_section = 0;
    std::vector<uint8_t> sound;
    long frames = 0, shown = 0;
    int last_pos = 0, last_row = 0;  // the song as the previous frame left it
    std::string error;               // first failure, if any
};

void recorder_start(recorder &r, const capture_options &o);
void recorder_frame(recorder &r, const struct BITMAP *screen, bool shown);
void recorder_sound(recorder &r, const uint8_t *samples, size_t bytes);
