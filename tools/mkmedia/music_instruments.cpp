// The module's instruments: each synthesised sound with its level, its place
// in the stereo field and, for held tones, the envelope that shapes attack
// and release.
#include "score.h"
#include "synth_instruments.h"

#include <functional>

namespace {

// Envelope frames are ticks (50 a second at the module's tempo).
const std::vector<xm_envelope_point> HELD = {{0, 64}, {2, 64}};
// Falls to 50/64 of full level in 8 ticks (0.16 s) and to 42/64 by tick 30 (0.6 s), then stays
// there while the note is held.
const std::vector<xm_envelope_point> PLUCKED_HELD = {{0, 64}, {8, 50}, {30, 42}};
// Reaches full level after 24 ticks, about half a second; the extra point one tick later repeats
// that level and is where the note is held.
const std::vector<xm_envelope_point> SWELL = {{0, 0}, {24, 64}, {25, 64}};
const std::vector<xm_envelope_point> SLOW_SWELL = {{0, 0}, {45, 64}, {46, 64}};

// One row of the instrument table: how to synthesise the sound, and the settings the synthesis
// does not supply.
struct instrument_spec {
    const char *name;
    std::function<synth_sound()> make;
    uint8_t volume, panning;
    const std::vector<xm_envelope_point> *envelope;  // sustained at its last point; null = none
    // Taken off the level on each tick after release, so larger is shorter: 2400 dies away six
    // times as fast as 400. Used only with an envelope.
    uint16_t fadeout;
};

xm_instrument instrument(const instrument_spec &spec)
{
    synth_sound sound = spec.make();
    xm_instrument i;
    i.name = spec.name;
    i.sample = std::move(sound.pcm);
    i.loop = sound.loop;
    i.loop_start = sound.loop_start;
    i.loop_length = sound.loop_length;
    // The tuning must fit a signed byte, -128..127.
    i.relative_note = static_cast<int8_t>(sound.relative_note);
    i.finetune = static_cast<int8_t>(sound.finetune);
    i.volume = spec.volume;
    i.panning = spec.panning;
    if (spec.envelope) {
        i.volume_envelope = *spec.envelope;
        i.sustain = true;
        // The index of the last point, 2 for SWELL, so an envelope needs at least one point.
        i.sustain_point = static_cast<uint8_t>(spec.envelope->size() - 1);
        i.fadeout = spec.fadeout;
    }
    return i;
}

}  // namespace

std::vector<xm_instrument> music_instruments()
{
    // The score finds instruments by these names, and a chord marked m looks up the name with "
    // minor" added, so a chord sound needs both entries. A drum's volume also sets its soft hits,
    // at 55 percent: the snare's 44 becomes 24. Cells store an instrument's position in this list,
    // counted from 1.
    const instrument_spec specs[] = {
        {"kick", synth_kick, 32, 128, nullptr, 0},
        {"snare", synth_snare, 44, 118, nullptr, 0},
        {"clap", synth_clap, 44, 140, nullptr, 0},
        {"hat", [] { return synth_hat(0.035); }, 44, 168, nullptr, 0},
        {"open hat", [] { return synth_hat(0.22); }, 32, 168, nullptr, 0},
        {"crash", synth_crash, 34, 100, nullptr, 0},
        {"tom", synth_tom, 46, 108, nullptr, 0},
        {"boom", synth_boom, 34, 128, nullptr, 0},
        {"riser", synth_riser, 30, 150, nullptr, 0},
        {"bass", synth_bass, 19, 128, &PLUCKED_HELD, 2400},
        {"sub", synth_sub_bass, 18, 128, &HELD, 2400},
        {"pad", [] { return synth_pad(false); }, 34, 128, &SWELL, 700},
        {"pad minor", [] { return synth_pad(true); }, 34, 128, &SWELL, 700},
        {"glass", [] { return synth_glass(false); }, 32, 128, &SLOW_SWELL, 400},
        {"glass minor", [] { return synth_glass(true); }, 32, 128, &SLOW_SWELL, 400},
        {"stab", [] { return synth_stab(false); }, 30, 96, nullptr, 0},
        {"stab minor", [] { return synth_stab(true); }, 30, 96, nullptr, 0},
        {"lead", synth_lead, 46, 144, &HELD, 1600},
        {"bell", synth_bell, 56, 150, nullptr, 0},
        {"pluck", synth_pluck, 30, 190, nullptr, 0},
    };
    std::vector<xm_instrument> out;
    for (const instrument_spec &s : specs)
        out.push_back(instrument(s));
    return out;
}
