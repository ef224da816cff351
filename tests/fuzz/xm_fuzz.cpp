// Feeds arbitrary bytes to libmikmod's XM loader with the show's settings,
// follows every loaded song through its order list, jumps, breaks, loops and
// delays as the show's check does (which must end on any song, one that goes
// round for ever included), and when they pass the show's checks (an XM
// signature before loading, the player check after) plays three seconds
// through the player and the software mixer: nothing may crash or overrun.
#include <mikmod.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/module_check.h"
#include "core/music.h"

namespace {

constexpr int UPDATES = 300;                        // of the show's 10 ms each
constexpr size_t UPDATE_BYTES = 2 * (22050 / 100);  // stereo, 8-bit
constexpr int VOICES = UF_MAXCHAN;                  // as the show loads

// The show's mixer settings and player hook, on the silent driver: the test
// calls the mixer itself, which runs the player tick by tick.
bool open_output()
{
    music_setup();
    md_device = MikMod_DriverFromAlias(const_cast<CHAR *>("silence"));
    return MikMod_Init("") == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool opened = open_output();
    if (!opened || size > 1 << 20 || !starts_as_xm(data, size))
        return 0;
    mf = Player_LoadMem(reinterpret_cast<const char *>(data), int(size), VOICES, 0);
    if (!mf)
        return 0;
    mf->wrap = 0;
    mf->loop = 0;
    volatile size_t verdict = cue_fault(*mf).size() + song_fault(*mf).size();  // must hold on any module too
    (void)verdict;
    if (player_fault(*mf).empty()) {
        std::vector<SBYTE> out(UPDATE_BYTES);
        Player_Start(mf);
        for (int u = 0; u < UPDATES && Player_Active(); u++)
            VC_WriteBytes(out.data(), ULONG(out.size()));
        Player_Stop();
    }
    Player_Free(mf);
    mf = nullptr;
    return 0;
}
