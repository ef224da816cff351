// Where the show's sections begin on the music: each begins with the first
// frame shown at or after a song position and row, `skip` frames later where a
// flash or a fixed-length transition comes first.
#pragma once

struct section_start {
    int pos, row;
    int skip;  // shown frames to pass over after the cue
    const char *name;
    bool in_preview;  // the preview shows a few seconds from here
};

extern const section_start show_sections[];
extern const int show_section_count;

// The show's last cue: it ends by itself once the song reaches this point.
constexpr int SHOW_END_POS = 104;
