// The live output on SDL2 audio. The 10-ms update mixes into a ring of
// OUTPUT_BUFFER_BYTES as much as the device has drained from it, and the
// device's callback only drains the ring; so the player runs on the timer
// thread, and the song position is ahead of the sound heard by at most the
// ring and the device's own short buffer.
#include "live.h"
#include "platform/os/console.h"
#include "platform/sound.h"
#include "platform/sound_drivers.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <mutex>

namespace {

constexpr int DEVICE_FRAMES = 256;  // the device's own buffer, about 12 ms

struct byte_ring {
    std::array<uint8_t, OUTPUT_BUFFER_BYTES> bytes;
    size_t head = 0;  // index of the oldest byte
    size_t count = 0;
};

std::mutex ring_lock;
byte_ring ring;                                    // guarded by ring_lock
std::array<SBYTE, OUTPUT_BUFFER_BYTES> mix_block;  // the updating thread's alone
SDL_AudioDeviceID device = 0;
bool fail_init = false;

// Audio client libraries print their complaints to stderr while SDL probes a
// machine without sound; the show must print nothing of the kind.
struct stderr_silenced {
    int saved;
    stderr_silenced()
    {
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        int null = open(NULL_DEVICE, O_WRONLY);
        dup2(null, STDERR_FILENO);
        close(null);
    }
    ~stderr_silenced()
    {
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
};

void drain(void *, Uint8 *out, int len)
{
    std::lock_guard<std::mutex> held(ring_lock);
    size_t n = std::min(size_t(len), ring.count);
    for (size_t i = 0; i < n; i++)
        out[i] = ring.bytes[(ring.head + i) % ring.bytes.size()];
    std::fill(out + n, out + len, SILENCE_BYTE);
    ring.head = (ring.head + n) % ring.bytes.size();
    ring.count -= n;
}

void push(const SBYTE *data, size_t n)
{
    std::lock_guard<std::mutex> held(ring_lock);
    for (size_t i = 0; i < n; i++)
        ring.bytes[(ring.head + ring.count + i) % ring.bytes.size()] = uint8_t(data[i]);
    ring.count += n;
}

size_t ring_space()
{
    std::lock_guard<std::mutex> held(ring_lock);
    return ring.bytes.size() - ring.count;
}

void ring_clear()
{
    std::lock_guard<std::mutex> held(ring_lock);
    ring.head = ring.count = 0;
}

bool open_device()
{
    stderr_silenced quiet;
    device = sdl_open_output(drain, DEVICE_FRAMES);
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
    if (fail_init)
        return 1;
    if (!open_device())
        return 0;
    close_device();
    return 1;
}

int init()
{
    if (fail_init || !open_device()) {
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

int play_start()
{
    ring_clear();
    if (VC_PlayStart())
        return 1;
    SDL_PauseAudioDevice(device, 0);
    return 0;
}

void play_stop()
{
    SDL_PauseAudioDevice(device, 1);
    VC_PlayStop();
    ring_clear();
}

// Mixes what the device has drained since the last update: about 10 ms.
void update()
{
    size_t n = ring_space();
    n -= n % BYTES_PER_FRAME;
    if (n == 0)
        return;
    push(mix_block.data(), VC_WriteBytes(mix_block.data(), ULONG(n)));
}

}  // namespace

MDRIVER *sdl_output_driver()
{
    static MDRIVER driver = software_mixer_driver("SDL2 audio output", "sdl2",
                                                  {is_present, init, exit_driver, play_start, play_stop, update});
    return &driver;
}

void sound_fail_output_init(bool fail) { fail_init = fail; }

void sound_pause(bool pause)
{
    if (device)
        SDL_PauseAudioDevice(device, pause ? 1 : 0);
}
