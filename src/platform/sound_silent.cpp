// The silent driver: always present and mixes nothing, so the player is never
// called and the song position stays at 0. (libmikmod's own no-sound driver
// mixes 32 KiB at every update, which would race through the song.)
#include "sound.h"
#include "sound_drivers.h"

namespace {

BOOL always_present() { return 1; }
void mix_nothing() {}

}  // namespace

MDRIVER *sound_silent_driver()
{
    static MDRIVER driver = software_mixer_driver(
        "Silence", "silence", {always_present, VC_Init, VC_Exit, VC_PlayStart, VC_PlayStop, mix_nothing});
    return &driver;
}
