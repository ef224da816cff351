// The earth and ripple scene: the earth turns before the phaser beams, which
// flicker late in the section; the still picture, a white flash, then the same
// picture rippling under a shear wave that deepens as it goes.
#include "core/demo.h"
#include "effects/defo.h"
#include "engine3d/flat.h"
#include "engine3d/init3d.h"
#include "engine3d/matrix.h"
#include "scenes/frame.h"
#include "scenes/scenes.h"

constexpr int FLASH_RETRACES = 3;

void part2()
{
    int stat = 0;
    clear(buffer);
    matrix_rot_x(earth.o2x_mat, 64);

    // Each frame is a cleared frame, a beam masked onto it and the earth masked
    // over that: the two beams over black are drawn once.
    const owned_bitmap beams[2] = {masked_over(nullptr, phaser[0]), masked_over(nullptr, phaser[1])};
    while (section_runs(7, 0)) {
        init_zbuffer();
        clear_to_color(buf3d, MASK_COLOR_32);
        draw_flat_obj(earth, light1, buf3d);
        if (zik_pos(5, 10))
            stat = (stat + 1) % 2;
        blit_whole(beams[stat].get(), buffer);
        masked_blit_whole(buf3d, buffer);
        blit_whole(buffer, screen);
        matrix_rot_y(earth.o2x_mat, 3);
    }

    int i = 0;  // ripple phase
    int j = 0;  // ripple amplitude
    BITMAP *on_screen = nullptr;
    while (section_runs(10, 0))
        still_frame(pix2, buffer, on_screen);

    white_flash(FLASH_RETRACES);

    while (section_runs(14, 0)) {
        de(pix2, buffer, j, i);
        blit_whole(buffer, screen);
        i += 13;
        if (i % 2 == 1)
            j++;
    }
}
