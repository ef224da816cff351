// The scenes' two ways of waiting for the music: wait_zik blocks until a cue
// (or a key press), zik_pos tests one, once per frame.
#include "core/music.h"
#include "platform/gfx.h"

// Phase 1 waits for the row, in whatever position plays; only then phase 2
// waits for the position. A waiting key press ends either phase. Between polls
// the wait sleeps until the player publishes a new row or position.
void wait_zik(int pos, unsigned char pat)
{
    while (mp_patpos < uint16_t(pat) && !keypressed())
        idle_wait();
    while (pos > int(mp_sngpos) && !keypressed())
        idle_wait();
}

// Both strict: the cue (p, r) first holds at row r + 1 of position p + 1. The
// row is read before the position.
int zik_pos(int pos, unsigned char pat) { return mp_patpos > uint16_t(pat) && int(mp_sngpos) > pos; }
