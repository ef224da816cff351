// The heard clock: the player mixes ahead of the listener by the output's
// latency (its ring, the device's buffer, the sound server), so a tick's
// position waits in a queue, stamped with the mixed-frame count at that tick,
// until the output says the listener has heard that frame.
#include "core/music.h"
#include "platform/gfx.h"
#include "platform/sound.h"

#include <array>
#include <mutex>

namespace {

struct mixed_tick {
    int64_t frame;  // output sample frames mixed before the tick's sound
    int16_t pos;
    uint16_t row;
    uint8_t bpm;
};

// A second of ticks at the fastest tempo; should it ever fill, the oldest tick
// is published early rather than lost, so the order always holds.
constexpr size_t QUEUE_TICKS = 128;

std::mutex lock;
std::array<mixed_tick, QUEUE_TICKS> queue;  // guarded by lock
size_t head = 0, count = 0;                 // guarded by lock

void publish_oldest()
{
    const mixed_tick &t = queue[head];
    publish_song_position(t.pos, t.row, t.bpm);
    head = (head + 1) % QUEUE_TICKS;
    count--;
}

void publish_heard_locked()
{
    int64_t heard = sound_frames_heard();
    while (count > 0 && queue[head].frame < heard)
        publish_oldest();
}

}  // namespace

void publish_song_position(int16_t pos, uint16_t row, uint8_t bpm)
{
    bool moved = mp_sngpos != pos || mp_patpos != row;
    mp_bpm = bpm;
    mp_sngpos = pos;
    mp_patpos = row;
    if (moved)
        idle_wake();
}

void song_position_mixed(int16_t pos, uint16_t row, uint8_t bpm)
{
    std::lock_guard<std::mutex> held(lock);
    if (count == QUEUE_TICKS)
        publish_oldest();
    queue[(head + count) % QUEUE_TICKS] = {sound_frames_mixed(), pos, row, bpm};
    count++;
    publish_heard_locked();
}

void song_positions_reset(int16_t pos, uint16_t row, uint8_t bpm)
{
    std::lock_guard<std::mutex> held(lock);
    head = count = 0;
    publish_song_position(pos, row, bpm);
}

void publish_heard_positions()
{
    std::lock_guard<std::mutex> held(lock);
    publish_heard_locked();
}
