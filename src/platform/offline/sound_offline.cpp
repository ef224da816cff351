// The offline output: mixes into memory exactly the sound of the virtual time
// elapsed (frame f ends at sample frame floor((f + 1) x MIX_RATE / N) at the
// frame rate N), and hands it to the sink. Virtual time before the music
// starts is handed over as silence, so the sound stays in step with the frames.
#include "platform/offline.h"
#include "platform/sound.h"
#include "platform/sound_drivers.h"

#include <vector>

namespace {

audio_sink sink;
bool silenced = false;
long delivered = 0;  // sample frames handed to the sink
std::vector<SBYTE> block;

long frames_due() { return offline_sample_frames(gfx_virtual_frame()) - delivered; }

void deliver(size_t bytes)
{
    if (bytes == 0)
        return;
    if (sink)
        sink(reinterpret_cast<const uint8_t *>(block.data()), bytes);
    delivered += long(bytes / BYTES_PER_FRAME);
}

BOOL present_unless_silenced() { return !silenced; }

int init()
{
    delivered = 0;
    return VC_Init();
}

int play_start()
{
    block.assign(size_t(frames_due()) * BYTES_PER_FRAME, SBYTE(SILENCE_BYTE));
    deliver(block.size());
    return VC_PlayStart();
}

void update()
{
    long frames = frames_due();
    if (frames <= 0)
        return;
    block.resize(size_t(frames) * BYTES_PER_FRAME);
    deliver(VC_WriteBytes(block.data(), ULONG(block.size())));
}

}  // namespace

MDRIVER *offline_output_driver()
{
    static MDRIVER driver = software_mixer_driver(
        "Offline mixer", "offline", {present_unless_silenced, init, VC_Exit, play_start, VC_PlayStop, update});
    return &driver;
}

void sound_offline_sink(audio_sink s) { sink = std::move(s); }

void sound_offline_silence(bool silent) { silenced = silent; }
