// Where the show's sections begin on the music: each begins with the first
// frame shown at or after a song position and row, `skip` frames later where a
// flash or a fixed-length transition comes first. The storyboard and the
// preview take their frames a moment into a section, where its effect shows.
#pragma once

constexpr double LEFT_OUT = -1;  // a section the storyboard or the preview leaves out

struct section_start {
    int pos, row;
    int skip;  // shown frames to pass over after the cue
    const char *name;
    double board_at;    // seconds after its first frame at which its storyboard panel is taken
    double preview_at;  // seconds after its first frame at which its preview clip begins
};

extern const section_start show_sections[];
extern const int show_section_count;

// The show's last cue: it ends by itself once the song reaches this point.
constexpr int SHOW_END_POS = 104;
