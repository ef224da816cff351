// The driver records and the choice of the real output for the backend.
#include "sound_drivers.h"
#include "backend.h"
#include "sound.h"

#include <atomic>
#include <limits>

namespace {

// libmikmod 3.3.11's mixer (AddChannel in virtch.c) wraps a looping voice by
// one loop length at most: a voice that steps over more than its loop in one
// output frame (a tiny loop played very high) is sent past its sample's end.
// Capping the frequency at one loop per output frame leaves every voice that
// plays correctly untouched.
ULONG loop_frames[256];  // per voice; 0 for a voice without a loop

ULONG within_loop(UBYTE voice, ULONG frequency)
{
    ULONG loop = loop_frames[voice];
    return loop && frequency / ULONG(md_mixfreq) >= loop ? loop * md_mixfreq : frequency;
}

void set_frequency(UBYTE voice, ULONG frequency) { VC_VoiceSetFrequency(voice, within_loop(voice, frequency)); }

void play(UBYTE voice, SWORD handle, ULONG start, ULONG size, ULONG loop_start, ULONG loop_end, UWORD flags)
{
    loop_frames[voice] = (flags & SF_LOOP) && loop_end > loop_start ? loop_end - loop_start : 0;
    VC_VoicePlay(voice, handle, start, size, loop_start, loop_end, flags);
    set_frequency(voice, VC_VoiceGetFrequency(voice));
}

}  // namespace

MDRIVER software_mixer_driver(const char *name, const char *alias, const driver_calls &calls)
{
    MDRIVER d{};
    d.Name = name;
    d.Version = name;
    d.HardVoiceLimit = 0;
    d.SoftVoiceLimit = 255;
    d.Alias = alias;
    d.CmdLineHelp = "";
    d.IsPresent = calls.is_present;
    d.SampleLoad = VC_SampleLoad;
    d.SampleUnload = VC_SampleUnload;
    d.FreeSampleSpace = VC_SampleSpace;
    d.RealSampleLength = VC_SampleLength;
    d.Init = calls.init;
    d.Exit = calls.exit;
    d.SetNumVoices = VC_SetNumVoices;
    d.PlayStart = calls.play_start;
    d.PlayStop = calls.play_stop;
    d.Update = calls.update;
    d.VoiceSetVolume = VC_VoiceSetVolume;
    d.VoiceGetVolume = VC_VoiceGetVolume;
    d.VoiceSetFrequency = set_frequency;
    d.VoiceGetFrequency = VC_VoiceGetFrequency;
    d.VoiceSetPanning = VC_VoiceSetPanning;
    d.VoiceGetPanning = VC_VoiceGetPanning;
    d.VoicePlay = play;
    d.VoiceStop = VC_VoiceStop;
    d.VoiceStopped = VC_VoiceStopped;
    d.VoiceGetPosition = VC_VoiceGetPosition;
    d.VoiceRealVolume = VC_VoiceRealVolume;
    return d;
}

MDRIVER *sound_output_driver() { return backend().sound_output_driver(); }

namespace {
std::atomic<const output_clock *> active_clock{nullptr};
}  // namespace

void sound_set_output_clock(const output_clock *clock) { active_clock = clock; }

int64_t sound_frames_mixed()
{
    const output_clock *clock = active_clock;
    return clock ? clock->frames_mixed() : 0;
}

int64_t sound_frames_heard()
{
    const output_clock *clock = active_clock;
    return clock ? clock->frames_heard() : std::numeric_limits<int64_t>::max();
}
