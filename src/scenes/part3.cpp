// The spiral and missile scene: a still picture, then the same picture wound
// up by the spiral (each result fed back as the next source) over a second
// picture, then racing colour streaks behind a tumbling missile.
#include "core/demo.h"
#include "core/demo_rand.h"
#include "effects/spiral.h"
#include "engine3d/flat.h"
#include "engine3d/init3d.h"
#include "engine3d/matrix.h"
#include "scenes/frame.h"
#include "scenes/scenes.h"

constexpr unsigned int MAX_WINDING_FRAMES = 40;
constexpr int STREAK_STEP = 20;  // pixels a streak moves left per frame

// One frame of the winding: the twisted picture over pix_bullet2, and the
// twisted picture, mask colour included, becomes the next source.
static void wind(float cosi, float sini)
{
    blit_whole(pix_bullet2, buffer);
    spi(pix_bullet1, buffe2, cosi, sini);
    masked_blit_whole(buffe2, buffer);
    blit_whole(buffe2, pix_bullet1);
    blit_whole(buffer, screen);
}

void part3()
{
    int lstart[2][SCREEN_H];
    int lcolor[2][SCREEN_H];

    unsigned int tmp = 0;
    BITMAP *on_screen = nullptr;
    while (section_runs(16, 0))
        still_frame(pix_bullet1, nullptr, on_screen);

    while (section_runs(20, 0) && tmp < MAX_WINDING_FRAMES) {
        wind(static_cast<float>(tmp), static_cast<float>(2 * tmp));
        tmp++;
    }
    while (section_runs(20, 0))
        wind(8.0f, 20.0f);

    for (int k = 0; k < SCREEN_H; k++) {
        int r = demo_rand();
        lstart[0][k] = r % SCREEN_W;
        lcolor[0][k] = demo_rand();
        lstart[1][k] = lstart[0][k] + SCREEN_W;
        lcolor[1][k] = demo_rand();
    }
    matrix_ident(missil2.o2x_mat);
    matrix_rot_y(missil2.o2x_mat, 128);
    missil2.o2x_mat[2][3] = -200.0;
    clear(buffer);

    while (section_runs(28, 0)) {
        for (int loop = 0; loop < SCREEN_H; loop++) {
            hline(buffer, lstart[0][loop], loop, lstart[0][loop] + SCREEN_W, lcolor[0][loop]);
            hline(buffer, lstart[1][loop], loop, lstart[1][loop] + SCREEN_W, lcolor[1][loop]);
            lstart[0][loop] -= STREAK_STEP;
            lstart[1][loop] -= STREAK_STEP;
            if (lstart[0][loop] < -SCREEN_W) {
                lstart[0][loop] = SCREEN_W;
                lcolor[0][loop] = demo_rand();
            }
            if (lstart[1][loop] < -SCREEN_W) {
                lstart[1][loop] = SCREEN_W;
                lcolor[1][loop] = demo_rand();
            }
        }
        init_zbuffer();
        clear_to_color(buf3d, MASK_COLOR_32);
        draw_flat_obj(missil2, light1, buf3d);
        masked_blit_whole(buf3d, buffer);
        blit_whole(buffer, screen);
        matrix_rot_x(missil2.o2x_mat, 2);
    }
}
