// The driver records and the choice of the real output for the backend.
#include "sound_drivers.h"
#include "backend.h"
#include "sound.h"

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
    d.VoiceSetFrequency = VC_VoiceSetFrequency;
    d.VoiceGetFrequency = VC_VoiceGetFrequency;
    d.VoiceSetPanning = VC_VoiceSetPanning;
    d.VoiceGetPanning = VC_VoiceGetPanning;
    d.VoicePlay = VC_VoicePlay;
    d.VoiceStop = VC_VoiceStop;
    d.VoiceStopped = VC_VoiceStopped;
    d.VoiceGetPosition = VC_VoiceGetPosition;
    d.VoiceRealVolume = VC_VoiceRealVolume;
    return d;
}

MDRIVER *sound_output_driver() { return backend().sound_output_driver(); }
