// What every scene shares: the frame size, whole-frame copies, the end test of
// a section's frame loop and the white flash on a music cue.
#pragma once

#include "core/music.h"
#include "core/screen.h"  // SCREEN_W, SCREEN_H, SCREEN_PIXELS
#include "platform/gfx.h"

constexpr int WHITE_32 = 0xFFFFFF;

// The whole 320x200 picture, from (0, 0) to (0, 0).
inline void blit_whole(BITMAP *src, BITMAP *dst) { blit(src, dst, 0, 0, 0, 0, SCREEN_W, SCREEN_H); }
inline void masked_blit_whole(BITMAP *src, BITMAP *dst) { masked_blit(src, dst, 0, 0, 0, 0, SCREEN_W, SCREEN_H); }

// A section's frame loop goes on while Esc is up and its cue has not come.
// Esc is read first: while it is held the cue is not polled.
inline bool section_runs(int pos, unsigned char pat) { return !key[KEY_ESC] && !zik_pos(pos, pat); }

// Flashes the screen itself white: one retrace wait, the white fill, then
// `retraces` more waits; each wait is skipped while Esc is held.
void white_flash(int retraces);
