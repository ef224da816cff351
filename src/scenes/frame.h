// What every scene shares: the frame size, whole-frame copies, the end test of
// a section's frame loop and the white flash on a music cue.
#pragma once

#include <memory>

#include "core/music.h"
#include "core/screen.h"  // SCREEN_W, SCREEN_H, SCREEN_PIXELS
#include "platform/gfx.h"

constexpr int WHITE_32 = 0xFFFFFF;

// The whole 320x200 picture, from (0, 0) to (0, 0).
inline void blit_whole(BITMAP *src, BITMAP *dst) { blit(src, dst, 0, 0, 0, 0, SCREEN_W, SCREEN_H); }
inline void masked_blit_whole(BITMAP *src, BITMAP *dst) { masked_blit(src, dst, 0, 0, 0, 0, SCREEN_W, SCREEN_H); }

struct bitmap_free {
    void operator()(BITMAP *b) const { destroy_bitmap(b); }
};
using owned_bitmap = std::unique_ptr<BITMAP, bitmap_free>;

// A backdrop that a frame loop would draw the same way every frame, drawn once:
// `over` masked onto `under` (onto black when under is null), 320x200.
owned_bitmap masked_over(BITMAP *under, BITMAP *over);

// One frame of a still picture: copied into `through` and from there into the
// screen (straight into the screen when `through` is null), unless the screen
// already shows it (`on_screen`, which this keeps; null at first): then the
// screen is shown again as it stands. Nothing may change the picture, `through`
// or the screen between the frames of one loop.
void still_frame(BITMAP *picture, BITMAP *through, BITMAP *&on_screen);

// A section's frame loop goes on while Esc is up and its cue has not come.
// Esc is read first: while it is held the cue is not polled.
inline bool section_runs(int pos, unsigned char pat) { return !key[KEY_ESC] && !zik_pos(pos, pat); }

// Flashes the screen itself white: one retrace wait, the white fill, then
// `retraces` more waits; each wait is skipped while Esc is held.
void white_flash(int retraces);
