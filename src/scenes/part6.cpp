// The bump-mapped waves and reliefs scene: a light travels a figure-of-eight
// over a height map that is first two interfering ring waves, which flatten
// out, then the relief of one picture and then of another, each growing out of
// the flat map and lifted flat again.
#include <cstring>

#include "core/demo.h"
#include "core/tables.h"
#include "effects/bump.h"
#include "effects/onde.h"
#include "scenes/frame.h"
#include "scenes/scenes.h"

constexpr int PATH_STEP = 5;   // path points the light moves per frame
constexpr int WAVE_STEP = 32;  // wave phase steps per frame
constexpr int WAVE_HEIGHT = 63;

// The lighting that ends every frame: light the map at the next path point,
// colour it and show it.
static void light(int &i)
{
    bump(bump_map, temp_ind, trajx[i], trajy[i]);
    i = (i + PATH_STEP) % LIGHT_PATH_POINTS;
    ind2bit(temp_ind, buffer, pal_ind);
    blit_whole(buffer, screen);
}

void part6()
{
    int i = 0;  // index into the light path
    int k = 0;  // wave phase

    while (section_runs(51, 0)) {
        onde(onde1, onde2, k, WAVE_HEIGHT, bump_map);
        light(i);
        k += WAVE_STEP;
    }

    int h = WAVE_HEIGHT;
    while (section_runs(53, 32)) {
        onde(onde1, onde2, k, static_cast<char>(h), bump_map);
        light(i);
        if (h > 0)
            h--;
        k += WAVE_STEP;
    }

    memset(bump_map, 0, SCREEN_PIXELS);
    while (section_runs(56, 0)) {
        increase(help, bump_map, 4);
        light(i);
    }
    while (section_runs(60, 0)) {
        decrease(help, bump_map, 1);
        light(i);
    }

    memset(bump_map, 0, SCREEN_PIXELS);
    while (section_runs(69, 0)) {
        increase(head, bump_map, 1);
        light(i);
    }
    while (section_runs(71, 0)) {
        decrease(head, bump_map, 4);
        light(i);
    }
}
