/*
 * Renders modules offline with libmikmod's software mixer. The first load sets up the library, and
 * rendering then pulls samples out of the mixer block by block, which is also what moves the
 * player forward. Player and mixer state is global to libmikmod, so modules are rendered one after
 * another.
 */
#include "mikmod_memory.h"

#include <mikmod.h>

namespace {

constexpr int MAX_VOICES = 64;
constexpr size_t BYTES_PER_FRAME = 2;  // 8-bit stereo

// Fills the driver's update and pause slots: there is no device to feed, as render_module fetches
// the samples itself.
void do_nothing() {}
BOOL always_present() { return 1; }
int reset_mixer()
{
    VC_Exit();
    return VC_Init();
}

// The initialisers follow MDRIVER's field order, so an entry cannot be moved or left out.
MDRIVER memory_driver = {nullptr,
                         "memory",
                         "memory mixer",
                         0,
                         255,
                         "memory",
                         nullptr,
                         nullptr,
                         always_present,
                         VC_SampleLoad,
                         VC_SampleUnload,
                         VC_SampleSpace,
                         VC_SampleLength,
                         VC_Init,
                         VC_Exit,
                         reset_mixer,
                         VC_SetNumVoices,
                         VC_PlayStart,
                         VC_PlayStop,
                         do_nothing,
                         do_nothing,
                         VC_VoiceSetVolume,
                         VC_VoiceGetVolume,
                         VC_VoiceSetFrequency,
                         VC_VoiceGetFrequency,
                         VC_VoiceSetPanning,
                         VC_VoiceGetPanning,
                         VC_VoicePlay,
                         VC_VoiceStop,
                         VC_VoiceStopped,
                         VC_VoiceGetPosition,
                         VC_VoiceRealVolume};

bool library_ready()
{
    // Runs once per process and keeps the result: after a failed start, every later load returns
    // null.
    static const bool ready = [] {
        // The rate, mode and driver have to be in place before MikMod_Init, which starts the mixer
        // with them.
        md_mixfreq = RENDER_RATE;
        md_mode = DMODE_STEREO | DMODE_SOFT_MUSIC;
        MikMod_RegisterLoader(&load_xm);
        MikMod_RegisterDriver(&memory_driver);
        return MikMod_Init("") == 0;
    }();
    return ready;
}

}  // namespace

MODULE *load_module(const std::vector<uint8_t> &bytes)
{
    if (!library_ready())
        return nullptr;
    return Player_LoadMem(reinterpret_cast<const char *>(bytes.data()), static_cast<int>(bytes.size()), MAX_VOICES, 0);
}

void free_module(MODULE *module)
{
    // Null is accepted, so the result of a failed load can be passed straight in.
    if (module)
        Player_Free(module);
}

rendering render_module(MODULE *module, double max_seconds)
{
    rendering out;
    module->loop = 0;
    Player_Start(module);
    // The limit is checked between whole blocks, so a render may run slightly past it: 1 second is
    // 22050 frames, but 345 blocks give 22080.
    const size_t max_frames = static_cast<size_t>(max_seconds * RENDER_RATE);
    std::vector<SBYTE> block(RENDER_BLOCK * BYTES_PER_FRAME);
    // The last position recorded. If several begin within one block, each gets that block's start;
    // the end value numpos is never recorded.
    int position = 0;
    out.position_start.push_back(0);
    size_t frames = 0;
    while (frames < max_frames) {
        if (!Player_Active()) {
            out.ended = true;
            break;
        }
        VC_WriteBytes(block.data(), static_cast<ULONG>(block.size()));
        // Converting SBYTE to uint8_t keeps the bits, so a stored -128 becomes 128, the midpoint
        // of unsigned samples.
        out.samples.insert(out.samples.end(), block.begin(), block.end());
        // A position that began inside this block is counted from its start.
        for (; position < module->sngpos && module->sngpos < module->numpos; ++position)
            out.position_start.push_back(frames);
        frames += RENDER_BLOCK;
    }
    Player_Stop();
    MikMod_DisableOutput();
    return out;
}
