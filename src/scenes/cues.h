// The music cues the scenes wait for, in the order the show meets them: a
// song that cannot reach one of them would leave the show waiting for ever.
#pragma once

struct song_cue {
    int pos, row;  // holds once the song is past position pos, in a row after row
};

extern const song_cue SHOW_CUES[];
extern const int SHOW_CUE_COUNT;
