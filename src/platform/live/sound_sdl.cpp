// The live output on SDL2 audio. The 10-ms update mixes into a ring as much
// as the device has drained from it, and the device's callback only drains
// the ring; so the player runs on the timer thread. The ring holds enough for
// a busy machine's stalls of the timer thread, and the song position follows
// what the listener hears (the output clock below): every callback notes where
// its buffer sits among the frames the device has played, music or the
// silence of an underrun, so neither the ring, nor the device's buffer, nor an
// underrun moves the picture off the sound.
#include "live.h"
#include "platform/frame_rate.h"
#include "platform/sound.h"
#include "platform/sound_drivers.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

constexpr int DEVICE_FRAMES = 512;         // the device's own buffer, about 23 ms
constexpr int RING_FRAMES = MIX_RATE / 4;  // 250 ms mixed ahead: a stalled timer thread goes unheard
constexpr int RING_BYTES = RING_FRAMES * BYTES_PER_FRAME;
// Mixed in pieces this long, so that a tick is stamped within 3 ms of its sound.
constexpr int MIX_PIECE_BYTES = 64 * BYTES_PER_FRAME;

struct byte_ring {
    std::array<uint8_t, RING_BYTES> bytes;
    size_t head = 0;  // index of the oldest byte
    size_t count = 0;
};

std::mutex ring_lock;
byte_ring ring;                           // guarded by ring_lock
std::array<SBYTE, RING_BYTES> mix_block;  // the updating thread's alone
SDL_AudioDeviceID device = 0;
bool fail_init = false;

// One device callback: where its buffer starts among the device's frames and
// the music's, how much of it is music (the rest is an underrun's silence) and
// when it was asked for.
struct callback_note {
    int64_t device_frame = 0, music_frame = 0;
    int frames = 0, music_frames = 0;
    int64_t at_ns = 0;
};
constexpr size_t NOTES = 64;  // more than the device holds at once

std::mutex clock_lock;
std::array<callback_note, NOTES> notes;  // guarded by clock_lock, newest at last_note
size_t last_note = 0;                    // guarded by clock_lock
int64_t notes_taken = 0;                 // guarded by clock_lock
int64_t heard_device_frame = 0;          // guarded by clock_lock: never goes back
// Device frames queued before a callback's buffer is played (set when the
// device opens).
int64_t device_lead_frames = DEVICE_FRAMES;
std::atomic<int64_t> frames_mixed{0};

int64_t now_ns()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

void note_callback(int frames, int music_frames)
{
    std::lock_guard<std::mutex> held(clock_lock);
    const callback_note &last = notes[last_note];
    callback_note n;
    if (notes_taken > 0) {
        n.device_frame = last.device_frame + last.frames;
        n.music_frame = last.music_frame + last.music_frames;
    }
    n.frames = frames;
    n.music_frames = music_frames;
    n.at_ns = now_ns();
    last_note = (last_note + 1) % NOTES;
    notes[last_note] = n;
    notes_taken++;
}

// The music frame that device frame `d` plays, from the notes that cover it.
int64_t music_at_device_frame(int64_t d)
{
    size_t kept = size_t(std::min<int64_t>(notes_taken, NOTES));
    for (size_t back = 0; back < kept; back++) {
        const callback_note &n = notes[(last_note + NOTES - back) % NOTES];
        if (d >= n.device_frame || back + 1 == kept)
            return n.music_frame + std::clamp<int64_t>(d - n.device_frame, 0, n.music_frames);
    }
    return 0;
}

// A sound card's driver asks for the next buffer while it still plays the
// last; a sound server (PulseAudio, PipeWire) asks as it starts playing the
// last and plays the new one after its sink's own short latency, about half a
// buffer (measured on a null sink).
int64_t lead_frames_of(const char *audio_driver)
{
    bool server =
        audio_driver && (std::strcmp(audio_driver, "pulseaudio") == 0 || std::strcmp(audio_driver, "pipewire") == 0);
    return server ? DEVICE_FRAMES / 2 : DEVICE_FRAMES;
}

// The device plays on from the newest callback's buffer at the mixing rate,
// after the frames queued before it. Counted half a frame ahead: a change of
// the song shows at the first frame after it, on average half a frame late,
// so the picture comes centred on its sound.
int64_t heard()
{
    std::lock_guard<std::mutex> held(clock_lock);
    if (notes_taken == 0)
        return 0;
    const callback_note &last = notes[last_note];
    int64_t ahead_ns = 1000000000 / (2 * frame_rate());
    int64_t played = (now_ns() - last.at_ns + ahead_ns) * MIX_RATE / 1000000000 - device_lead_frames;
    int64_t d = std::clamp<int64_t>(last.device_frame + played, heard_device_frame, last.device_frame + last.frames);
    heard_device_frame = d;
    return music_at_device_frame(d);
}

void clock_reset()
{
    std::lock_guard<std::mutex> held(clock_lock);
    notes_taken = 0;
    last_note = 0;
    heard_device_frame = 0;
    frames_mixed = 0;
}

const output_clock live_clock = {[] { return frames_mixed.load(); }, heard};

// Audio client libraries print their complaints to stderr while SDL probes a
// machine without sound; the show must print nothing of the kind.
struct stderr_silenced {
    int saved;
    stderr_silenced()
    {
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY);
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
    note_callback(len / BYTES_PER_FRAME, int(n) / BYTES_PER_FRAME);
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
    device_lead_frames = lead_frames_of(SDL_GetCurrentAudioDriver());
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
    clock_reset();
    sound_set_output_clock(&live_clock);
    if (VC_PlayStart())
        return 1;
    SDL_PauseAudioDevice(device, 0);
    return 0;
}

void play_stop()
{
    SDL_PauseAudioDevice(device, 1);
    VC_PlayStop();
    sound_set_output_clock(nullptr);
    ring_clear();
}

// Mixes what the device has drained since the last update (about 10 ms; at
// the start the whole ring), piece by piece, each piece's ticks stamped with
// the frames mixed before it.
void update()
{
    size_t n = ring_space();
    n -= n % BYTES_PER_FRAME;
    for (size_t done = 0; done < n;) {
        ULONG piece = ULONG(std::min<size_t>(MIX_PIECE_BYTES, n - done));
        ULONG got = VC_WriteBytes(mix_block.data() + done, piece);
        frames_mixed += got / BYTES_PER_FRAME;
        done += got;
        if (got < piece)
            n = done;
    }
    push(mix_block.data(), n);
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
