// The closing scene: two missiles turn, the first swinging about a point beside
// it, in front of the closing picture and its frame.
#include "core/demo.h"
#include "engine3d/flat.h"
#include "engine3d/init3d.h"
#include "engine3d/matrix.h"
#include "scenes/frame.h"
#include "scenes/scenes.h"

constexpr double SWING_OFFSET = 10.0;  // units along y between the first missile and its centre

void part9()
{
    matrix_ident(missil2.o2x_mat);
    missil2.x2w_mat[1][3] = SWING_OFFSET;
    matrix_rot_x(missil2.o2x_mat, 10);

    // The depth buffer is cleared after each frame: the first frame is tested
    // against what the last 3D scene left in it. The background picture covers
    // the whole frame, so the frame needs no clearing first; it is framed the
    // same way every frame, so the framed picture is drawn once.
    const owned_bitmap framed = masked_over(oxa, bord[1]);
    while (section_runs(103, 0)) {
        clear_to_color(buf3d, MASK_COLOR_32);
        draw_flat_obj(missil2, light1, buf3d);
        draw_flat_obj(missil3, light1, buf3d);
        blit_whole(framed.get(), buffer);
        masked_blit_whole(buf3d, buffer);
        blit_whole(buffer, screen);
        init_zbuffer();
        matrix_rot_x(missil2.o2x_mat, 1);
        matrix_rot_y(missil2.o2x_mat, 2);
        matrix_rot_z(missil2.o2x_mat, 3);
        matrix_rot_x(missil3.o2x_mat, 252);
        matrix_rot_y(missil3.o2x_mat, 1);
        matrix_rot_z(missil3.o2x_mat, 254);
    }
}
