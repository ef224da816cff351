// The demo module's shared state: the working bitmaps, the pictures, the raw
// files, and the start-up and shut-down routines. Created once by init_data and
// kept until the process ends.
#pragma once

#include <optional>

#include "core/screen.h"
#include "core/types.h"
#include "platform/gfx.h"

// Working bitmaps, 320x200 at 32 bits.
extern BITMAP *buffer;  // the frame being composed, copied to the screen once per frame
extern BITMAP *buf3d;   // the meshes of a 3D frame on the mask colour, laid over buffer
extern BITMAP *buffe2;  // the spiral's output ("buffer 2"), fed back as its next source

// The 26 pictures, in loading order; the short names are the show's own.
extern BITMAP *pix1;                       // the title picture
extern BITMAP *pix2;                       // the earth scene's still, then rippled
extern BITMAP *sprite_shoot;               // the shot stamped on the title, its top-left 90x90
extern BITMAP *phaser[2];                  // the beams behind the earth, two frames of a flicker
extern BITMAP *bord[2];                    // frames ("bord": border), see-through inside: [0] stars, [1] closing
extern BITMAP *murder[2];                  // the walls ("mur") torn into strips and stretched
extern BITMAP *pix_bullet1, *pix_bullet2;  // the picture the spiral winds, and the one beneath it
extern BITMAP *greets;                     // 5000x40: the greetings that scroll over the plasma
extern BITMAP *oxa;                        // the closing picture, named after the OXA party
extern BITMAP *fonct[3];                   // the credits' headings ("fonctions"): code, gfx, music
extern BITMAP *credi[10];                  // the credit pictures ("credits"), one person each
extern PALETTE pal;                        // the palette of the last picture loaded, unused after

// Raw files: two height pictures (64,000 bytes) and the colour table.
extern uchar *help;    // the bump scene's first relief ("help.sci"), stored negated
extern uchar *head;    // its second relief, a head ("head.sci")
extern uint *pal_ind;  // 256 pixel values 0x00RRGGBB

// Start-up, in the show's order: print_banner, the depth question, init_data.
// The parts of init_data that the tests and benchmarks build on their own are
// start_library, build_tables and set_screen.
void print_banner();       // the five lines printed before the question
int init_data(int bpp);    // everything after the question; 1 = ready, 0 = graphics mode failed
void start_library();      // the graphics library with its timer and keyboard
void build_tables();       // every lookup table and the two byte maps, all zero
bool set_screen(int bpp);  // the 320x200 screen at depth bpp (unknown depths keep 32)
void run_scenes();         // the scenes from the title to the closing picture
void del_data();           // shut-down: the music stops, the farewell text is printed
// The show from banner to farewell; the process status. Without `depth` the
// depth question is asked and the typed answer read; with it (plonkavia
// --depth, the capture, tests) there is no question and nothing is read.
int demo_main(std::optional<int> depth = std::nullopt);

// An 8-bit 320x200 screen map to the top-left 320x200 pixels of a 32-bit bitmap;
// only its first `rows` rows where something else will cover the others.
void ind2bit(uchar *src, BITMAP *dest, uint *ipal, int rows = SCREEN_H);
