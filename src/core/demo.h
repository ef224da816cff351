// The demo module's shared state: the working bitmaps, the pictures, the raw
// files and the start-up and shut-down routines. Created once by init_data and
// kept until the process ends.
#pragma once

#include <optional>

#include "core/types.h"
#include "platform/gfx.h"

// Working bitmaps, 320x200 at 32 bits.
extern BITMAP *buffer, *buf3d, *buffe2;

// The 26 pictures, in loading order.
extern BITMAP *pix1, *pix2, *sprite_shoot, *phaser[2], *bord[2], *murder[2];
extern BITMAP *pix_bullet1, *pix_bullet2, *greets, *oxa, *fonct[3], *credi[10];
extern PALETTE pal;

// Raw files: two height pictures (64,000 bytes) and the colour table.
extern uchar *help, *head;
extern uint *pal_ind;  // 256 pixel values 0x00RRGGBB

// The screen's colour depth is asked after the banner, unless `depth` answers it.
int init_data(std::optional<int> depth = std::nullopt);  // 1 = ready, 0 = graphics mode failed
void del_data();
int demo_main(std::optional<int> depth = std::nullopt);  // the show from banner to farewell; the process status

// An 8-bit 320x200 screen map to the top-left 320x200 pixels of a 32-bit bitmap.
void ind2bit(uchar *src, BITMAP *dest, uint *ipal);
