// The blurred star field scene: the star lattice turns behind a frame picture,
// its distance swinging to and fro, then flies away to a fixed distance and
// turns on there; blurring the frame over itself leaves fading trails.
#include "core/demo.h"
#include "core/tables.h"
#include "effects/blur.h"
#include "engine3d/matrix.h"
#include "engine3d/stars.h"
#include "platform/rle_sprite.h"
#include "scenes/frame.h"
#include "scenes/scenes.h"

constexpr double START_DISTANCE = 8.0;
constexpr double SWING_FAR = 12.0, SWING_NEAR = 6.0, SWING_STEP = 0.2;
constexpr double FLIGHT_END = 25.0, FLIGHT_STEP = 0.5;

// One frame: turn, draw the stars over the last frame, blur, frame picture, show.
static void star_frame(double (*dot_mat)[4], const rle_sprite &frame)
{
    matrix_rot_y(dot_mat, 1);
    do_star_field(dots, dot_mat, buffer);
    blur(buffer);
    frame.draw(buffer, 0, 0);
    blit_whole(buffer, screen);
}

void part7()
{
    double dot_mat[4][4];
    unsigned char sens = 0;  // 0 while the distance grows, 1 while it shrinks
    matrix_ident(dot_mat);
    double &distance = dot_mat[2][3];
    distance = START_DISTANCE;
    matrix_rot_x(dot_mat, 10);
    matrix_rot_y(dot_mat, 70);
    matrix_rot_z(dot_mat, 20);
    const rle_sprite frame(bord[0], SCREEN_W, SCREEN_H);  // masked over every frame

    while (section_runs(74, 0)) {
        if (distance > SWING_FAR)
            sens = 1;
        if (distance < SWING_NEAR)
            sens = 0;
        if (sens == 0)
            distance += SWING_STEP;
        else
            distance -= SWING_STEP;
        star_frame(dot_mat, frame);
    }

    // The fly-away has no cue: it lasts until the distance is reached.
    while (!key[KEY_ESC] && distance < FLIGHT_END) {
        distance += FLIGHT_STEP;
        star_frame(dot_mat, frame);
    }

    while (section_runs(85, 0))
        star_frame(dot_mat, frame);
}
