/*
 * Loads the three mesh files into the engine's global objects, then draws each scene at a few
 * moments of its motion and returns the pictures. Each view is rendered into one reused 32-bit
 * bitmap and then laid over a backdrop. The objects' matrices carry the motion from one view to
 * the next, so the order of the scenes matters.
 */
#include "mesh_views.h"

#include <filesystem>

#include "core/cosinus.h"
#include "engine3d/ase_file.h"
#include "engine3d/flat.h"
#include "engine3d/init3d.h"
#include "engine3d/matrix.h"
#include "platform/gfx.h"

namespace {

constexpr int POSES = 4, FRAMES_BETWEEN_POSES = 20;

int no_key() { return 0; }

// buf3d's drawn pixels laid over a copy of the backdrop.
picture compose(BITMAP *buf3d, const picture &backdrop)
{
    picture p = backdrop;
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++) {
            // The top byte is dropped so that the comparison and the stored pixel use the colour
            // bits alone.
            uint32_t c = row32(buf3d, y)[x] & 0xFFFFFF;
            if (c != MASK_COLOR)
                p.px[static_cast<size_t>(y) * SCREEN_W + x] = c;
        }
    return p;
}

// The depth buffer and the bitmap are reset once per call, so objects passed together are drawn
// against each other's depth.
void render(BITMAP *buf3d, std::initializer_list<type_object *> objects)
{
    init_zbuffer();
    clear_to_color(buf3d, MASK_COLOR_32);
    for (type_object *o : objects)
        draw_flat_obj(*o, light1, buf3d);
}

// Turns in single frame steps because rotations about different axes do not commute: twenty steps
// of 1, 2, 3 do not end where one step of 20, 40, 60 would.
void turn(double (*m)[4], int rx, int ry, int rz, int frames)
{
    for (int f = 0; f < frames; f++) {
        matrix_rot_x(m, rx);
        matrix_rot_y(m, ry);
        matrix_rot_z(m, rz);
    }
}

}  // namespace

std::vector<picture> mesh_views(const std::string &dir, const scene_backdrops &backdrops)
{
    std::vector<picture> views;
    // All three files are looked for before any engine state is touched, so a missing one just
    // gives an empty result.
    for (const char *name : {"n_3d_mi2.ase", "n_3d_mi3.ase", "n_3d_ear.ase"})
        if (!std::filesystem::is_regular_file(dir + "/" + name))
            return views;
    ase_key_waiting = no_key;
    read_ase_file((dir + "/n_3d_mi2.ase").c_str(), missil2);
    read_ase_file((dir + "/n_3d_mi3.ase").c_str(), missil3);
    read_ase_file((dir + "/n_3d_ear.ase").c_str(), earth);
    init_cosinus();
    init_3d();
    // Must come before create_bitmap, which uses the current depth; compose reads the rows as
    // 32-bit pixels.
    set_color_depth(32);
    BITMAP *buf3d = create_bitmap(SCREEN_W, SCREEN_H);
    picture black = make_picture(SCREEN_W, SCREEN_H, 0);

    matrix_rot_x(earth.o2x_mat, 64);
    for (int pose = 0; pose < POSES; pose++) {
        render(buf3d, {&earth});
        picture behind = black;
        overlay(behind, backdrops.phaser[pose % 2], 0, 0);
        views.push_back(compose(buf3d, behind));
        // Turning after drawing makes the first view the starting pose; the four show frames 0,
        // 20, 40 and 60.
        turn(earth.o2x_mat, 0, 3, 0, FRAMES_BETWEEN_POSES);
    }
    matrix_rot_y(missil2.o2x_mat, 128);
    missil2.o2x_mat[2][3] = -200.0;
    for (int pose = 0; pose < POSES; pose++) {
        render(buf3d, {&missil2});
        views.push_back(compose(buf3d, black));
        turn(missil2.o2x_mat, 2, 0, 0, FRAMES_BETWEEN_POSES / 2);
    }
    // Drops the tumbling rotation and the -200 offset left by the previous scene. The offset set
    // next is in the other matrix, which later turns leave alone.
    matrix_ident(missil2.o2x_mat);
    missil2.x2w_mat[1][3] = 10.0;
    matrix_rot_x(missil2.o2x_mat, 10);
    picture closing = backdrops.closing;
    overlay(closing, backdrops.frame_on, 0, 0);
    for (int pose = 0; pose < POSES; pose++) {
        render(buf3d, {&missil2, &missil3});
        views.push_back(compose(buf3d, closing));
        turn(missil2.o2x_mat, 1, 2, 3, FRAMES_BETWEEN_POSES);
        turn(missil3.o2x_mat, 252, 1, 254, FRAMES_BETWEEN_POSES);
    }
    destroy_bitmap(buf3d);
    return views;
}
