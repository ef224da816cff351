/*
 * Ties each picture file to the global that receives it and to the smallest size the effects can
 * read from it. load_pictures walks the rows from first to last, stores each bitmap through the
 * row's pointer, then compares its size with the row's minimum. The minimums follow from the
 * screen size and the drawing positions, so moving the credits also changes what their files must
 * hold.
 */
#include "core/media_table.h"

#include "core/demo.h"
#include "core/screen.h"
#include "scenes/picture_parts.h"

namespace {

// Pictures drawn whole, or read whole by an effect, cover the screen.
constexpr int FULL_W = SCREEN_W, FULL_H = SCREEN_H;
// The credits are drawn with their corner near (160, 80), so the screen shows
// at most their top-left 160x120.
constexpr int CREDIT_W = SCREEN_W - CREDIT_X, CREDIT_H = SCREEN_H - CREDIT_Y;
// The greetings strip scrolls in along the bottom, starting a screen wide.
constexpr int GREETS_MIN_W = SCREEN_W;

}  // namespace

// Each row holds the address of a global, not its value, because the bitmaps do not exist until
// load_pictures fills them in. A larger picture passes the size check, but a credit picture of
// 160x119 ends the start-up, as 119 is below 120. A row added at the end also changes which
// palette stays in pal.
const picture_entry PICTURE_TABLE[] = {
    {"n_yoz_de.pcx", "the title picture", FULL_W, FULL_H, false, &pix1},
    {"n_so_wuxo.pcx", "the earth scene's picture and the deformation's source", FULL_W, FULL_H, false, &pix2},
    {"n_sp_sho.pcx", "the shot sprite", SHOT_SIZE, SHOT_SIZE, true, &sprite_shoot},
    {"n_phaser0.pcx", "a phaser beam", FULL_W, FULL_H, true, &phaser[0]},
    {"n_phaser1.pcx", "a phaser beam", FULL_W, FULL_H, true, &phaser[1]},
    {"n_bo_off.pcx", "the star field's frame", FULL_W, FULL_H, true, &bord[0]},
    {"n_bo_on.pcx", "the closing scene's frame", FULL_W, FULL_H, true, &bord[1]},
    {"n_mur_0.pcx", "the first torn and stretched picture", FULL_W, FULL_H, false, &murder[0]},
    {"n_mur_1.pcx", "the second stretched picture", FULL_W, FULL_H, false, &murder[1]},
    {"n_bull_1.pcx", "the spiral's source", FULL_W, FULL_H, false, &pix_bullet1},
    {"n_bull_2.pcx", "the spiral scene's background", FULL_W, FULL_H, false, &pix_bullet2},
    {"n_greets.pcx", "the greetings strip", GREETS_MIN_W, GREETS_H, false, &greets},
    {"oxa.pcx", "the closing scene's background", FULL_W, FULL_H, false, &oxa},
    {"n_cod.pcx", "a credits heading", HEADING_W, HEADING_H, true, &fonct[0]},
    {"n_gfx.pcx", "a credits heading", HEADING_W, HEADING_H, true, &fonct[1]},
    {"n_zik.pcx", "a credits heading", HEADING_W, HEADING_H, true, &fonct[2]},
    {"n_qelm.pcx", "a credit picture", CREDIT_W, CREDIT_H, true, &credi[0]},
    {"n_tarmel.pcx", "a credit picture", CREDIT_W, CREDIT_H, true, &credi[1]},
    {"n_quisp.pcx", "a credit picture", CREDIT_W, CREDIT_H, true, &credi[2]},
    {"n_fenk.pcx", "a credit picture", CREDIT_W, CREDIT_H, true, &credi[3]},
    {"n_olru.pcx", "a credit picture", CREDIT_W, CREDIT_H, true, &credi[4]},
    {"n_wuxo.pcx", "a credit picture", CREDIT_W, CREDIT_H, true, &credi[5]},
    {"n_brazo.pcx", "a credit picture", CREDIT_W, CREDIT_H, true, &credi[6]},
    {"n_gludi.pcx", "a credit picture", CREDIT_W, CREDIT_H, true, &credi[7]},
    {"n_zepart.pcx", "a credit picture", CREDIT_W, CREDIT_H, true, &credi[8]},
    {"n_vornik.pcx", "a credit picture", CREDIT_W, CREDIT_H, true, &credi[9]},
};
// Computed here because the header declares the table without a bound, so sizeof cannot be applied
// to it elsewhere. It follows the rows by itself: 26 now, 27 with one more.
const size_t PICTURE_COUNT = sizeof PICTURE_TABLE / sizeof PICTURE_TABLE[0];
