// The show's 26 pictures and its two height pictures, each drawn by code.
#pragma once

#include <cstdint>
#include <vector>

#include "picture.h"

picture make_title();             // n_yoz_de: "plonkavia" over a neon sunset
picture make_shot();              // n_sp_sho: 90x90 bullet impact, masked
picture make_phaser(int which);   // n_phaser0/1: beams that cross the earth, masked
picture make_frame(bool on);      // n_bo_off/on: metal frame, lamps off or lit, masked centre
picture make_test_card();         // n_so_wuxo: a test card, for the shear ripple
picture make_brick_wall();        // n_mur_0: graffiti on bricks, for strips and stretch
picture make_steel_wall();        // n_mur_1: riveted plates with a warning sign
picture make_target();            // n_bull_1: polar checkerboard for the spiral
picture make_tunnel();            // n_bull_2: the tunnel behind it
picture make_greetings();         // n_greets: 40-row strip of greetings
picture make_closing();           // oxa: dawn over mountains, the end
picture make_heading(int which);  // n_cod, n_gfx, n_zik: 150x100, masked
picture make_credit(int which);   // n_qelm ... n_vornik: a name, masked

extern const char *const CREDIT_NAMES[10];
extern const char *const HEADING_WORDS[3];

std::vector<uint8_t> make_head_heights();  // a face in relief
std::vector<uint8_t> make_help_heights();  // an embossed word, as meant (not yet negated)
