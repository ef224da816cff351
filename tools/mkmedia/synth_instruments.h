// The module's instruments as sounds: drums are one-shots played at C-4;
// tones sound at their true pitch when played at the note named in the score.
#pragma once

#include <cstdint>
#include <vector>

struct synth_sound {
    std::vector<int16_t> pcm;
    bool loop = false;
    uint32_t loop_start = 0, loop_length = 0;  // in sample frames
    int relative_note = 0;                     // makes the score's note names true pitches
    int finetune = 0;                          // 1/128 semitone, corrects the looped pitch
};

synth_sound synth_kick();
synth_sound synth_snare();
synth_sound synth_clap();
synth_sound synth_hat(double seconds);
synth_sound synth_crash();
synth_sound synth_tom();
synth_sound synth_boom();
synth_sound synth_riser();

synth_sound synth_bass();
synth_sound synth_sub_bass();
synth_sound synth_pad(bool minor);
synth_sound synth_glass(bool minor);
synth_sound synth_lead();
synth_sound synth_stab(bool minor);
synth_sound synth_bell();
synth_sound synth_pluck();
