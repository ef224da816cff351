// The page's sound: the song mixed exactly as on the virtual clock (by the end
// of frame f, the sample frames up to floor((f + 1) x MIX_RATE / N)) and
// queued to SDL's audio device, which plays it at its own pace while the
// frames keep to the browser's clock. So the song position at every frame is
// that of the native offline show, and the frames with it. The queue starts
// with LATENCY_MS of silence, which rides out the browser's short stalls; when
// it runs dry all the same, it gets that much silence again.
// Before the moment the show starts at (web.h), the song is mixed as always
// but not heard: only the mix of the frame under way is kept, which is the
// first sound heard when the moment comes at its end.
#include "platform/frame_rate.h"
#include "platform/live/live.h"
#include "platform/sound.h"
#include "platform/sound_drivers.h"
#include "web.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int LATENCY_MS = 100;
constexpr int LATENCY_FRAMES = MIX_RATE * LATENCY_MS / 1000;
constexpr int DEVICE_FRAMES = 512;  // SDL's own buffer, about 23 ms

SDL_AudioDeviceID device = 0;
long delivered = 0;         // song sample frames mixed since the start
uint64_t queued_total = 0;  // sample frames queued, silence included
uint64_t refilled = 0;      // silence queued after the queue ran dry
double started_ms = -1;     // when the song was first heard; -1 while it is not
bool song_playing = false;
std::vector<SBYTE> block;
std::vector<SBYTE> held;  // before the moment: the mix of the frame under way

long frames_due() { return sample_frames_at(web_frame(), frame_rate()) - delivered; }

void enqueue(const SBYTE *data, long frames)
{
    SDL_QueueAudio(device, data, Uint32(frames * BYTES_PER_FRAME));
    queued_total += uint64_t(frames);
}

void enqueue_silence(long frames)
{
    std::vector<SBYTE> silence(size_t(frames) * BYTES_PER_FRAME, SBYTE(SILENCE_BYTE));
    enqueue(silence.data(), frames);
}

bool open_device()
{
    device = sdl_open_output(nullptr, DEVICE_FRAMES);
    return device != 0;
}

void close_device()
{
    sdl_close_output(device);
    device = 0;
}

// Present only when a device really opens; the probe closes it again.
BOOL is_present()
{
    if (!open_device())
        return 0;
    close_device();
    return 1;
}

int init()
{
    if (!open_device()) {
        MikMod_errno = MMERR_OPENING_AUDIO;
        return 1;
    }
    if (VC_Init() == 0)
        return 0;
    close_device();
    return 1;
}

void exit_driver()
{
    VC_Exit();
    close_device();
}

void start_hearing()
{
    SDL_ClearQueuedAudio(device);
    enqueue_silence(LATENCY_FRAMES);
    started_ms = web_now_ms();
    SDL_PauseAudioDevice(device, 0);
}

// The song starts now: the time before it is not sound to catch up on.
int play_start()
{
    if (VC_PlayStart())
        return 1;
    delivered += frames_due();
    song_playing = true;
    if (!web_seeking())
        start_hearing();
    return 0;
}

void play_stop()
{
    SDL_PauseAudioDevice(device, 1);
    VC_PlayStop();
    SDL_ClearQueuedAudio(device);
    song_playing = false;
    started_ms = -1;
}

// Keeps the mix from the start of the frame under way; `frames` were just
// mixed, up to `delivered`.
void hold(long frames)
{
    held.insert(held.end(), block.begin(), block.begin() + frames * BYTES_PER_FRAME);
    long held_from = delivered - long(held.size() / BYTES_PER_FRAME);
    long keep_from = sample_frames_at(web_frame() - 1, frame_rate());
    if (held_from < keep_from)
        held.erase(held.begin(), held.begin() + std::min(keep_from - held_from, long(held.size() / BYTES_PER_FRAME)) *
                                                    BYTES_PER_FRAME);
}

void update()
{
    long frames = frames_due();
    if (frames <= 0)
        return;
    block.resize(size_t(frames) * BYTES_PER_FRAME);
    VC_WriteBytes(block.data(), ULONG(block.size()));
    delivered += frames;
    if (web_seeking()) {
        hold(frames);
        return;
    }
    if (SDL_GetQueuedAudioSize(device) == 0) {
        enqueue_silence(LATENCY_FRAMES);
        refilled += LATENCY_FRAMES;
    }
    enqueue(block.data(), frames);
}

}  // namespace

MDRIVER *web_sound_driver()
{
    static MDRIVER driver = software_mixer_driver("Web audio output", "web",
                                                  {is_present, init, exit_driver, play_start, play_stop, update});
    return &driver;
}

void web_sound_begin()
{
    if (device && song_playing) {
        start_hearing();
        enqueue(held.data(), long(held.size() / BYTES_PER_FRAME));
    }
    held.clear();
}

void web_sound_pause(bool paused)
{
    if (device && started_ms >= 0)
        SDL_PauseAudioDevice(device, paused ? 1 : 0);
}

// What the device played from an empty queue, and the silence queued after.
double web_sound_gap_seconds()
{
    if (!device || started_ms < 0)
        return double(refilled) / MIX_RATE;
    double played = (web_now_ms() - started_ms) * MIX_RATE / 1000;
    double consumed = double(queued_total) - double(SDL_GetQueuedAudioSize(device) / BYTES_PER_FRAME);
    return (std::max(0.0, played - consumed) + double(refilled)) / MIX_RATE;
}
