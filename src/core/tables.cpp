// The tables built once at start. Each builder allocates its table the first
// time it runs and fills it; the tables live until the process ends. The wave
// tables and the two byte maps are allocated by the start-up itself.
#include "core/tables.h"

#include "core/screen.h"

#include <cmath>

namespace {

constexpr int LATTICE_SIDE = 8;  // the star lattice is 8 x 8 x 8
static_assert(LATTICE_POINTS == LATTICE_SIDE * LATTICE_SIDE * LATTICE_SIDE);
constexpr double K = 3.14157;  // the light path's "pi", a little short of it
constexpr double PI = 3.141592653589793;

template <typename T>
void allocate_once(T *&t, int count)
{
    if (!t)
        t = new T[count];
}

}  // namespace

float *dist;
int *trajx, *trajy;
type_vertex *dots;
uint *onde1, *onde2;
uchar *bump_map, *temp_ind;
uchar *base;
uchar *costab, *spacecostab;

// Each pixel's distance from the screen centre (160, 100).
void init_dist()
{
    allocate_once(dist, SCREEN_PIXELS);
    for (int i = 0; i < SCREEN_PIXELS; i++) {
        int x = i % SCREEN_W - CENTRE_X;
        int y = i / SCREEN_W - CENTRE_Y;
        dist[i] = static_cast<float>(std::sqrt(static_cast<double>(x * x + y * y)));
    }
}

// A 1:2 Lissajous figure-of-eight round (160, 100); K makes it not quite close.
void init_traj()
{
    allocate_once(trajx, LIGHT_PATH_POINTS);
    allocate_once(trajy, LIGHT_PATH_POINTS);
    for (int i = 0; i < LIGHT_PATH_POINTS; i++) {
        trajx[i] = static_cast<int>(std::cos(i * K / 256) * 120 + CENTRE_X);
        trajy[i] = static_cast<int>(std::sin(i * K / 128) * 80 + CENTRE_Y);
    }
}

// An 8 x 8 x 8 lattice of unit spacing centred on the origin, x fastest.
void init_dots()
{
    allocate_once(dots, LATTICE_POINTS);
    constexpr float half = (LATTICE_SIDE - 1) / 2.0f;
    for (int i = 0; i < LATTICE_POINTS; i++) {
        int a = i % LATTICE_SIDE;
        int b = i / LATTICE_SIDE % LATTICE_SIDE;
        int c = i / (LATTICE_SIDE * LATTICE_SIDE);
        dots[i] = {half - a, half - b, half - c, 1.0f};
    }
}

// Four plasma phases per pixel: 2x, 3x, 2y, 3y, each wrapped to a byte.
void init_base()
{
    allocate_once(base, 4 * SCREEN_PIXELS);
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++) {
            uchar *p = base + 4 * (SCREEN_W * y + x);
            p[0] = static_cast<uchar>(2 * x);
            p[1] = static_cast<uchar>(3 * x);
            p[2] = static_cast<uchar>(2 * y);
            p[3] = static_cast<uchar>(3 * y);
        }
}

// The plasma's cosines: 256 entries over 0..359 whole degrees, scaled so that
// the four lookups of a pixel add up to at most 254.
void init_costab()
{
    allocate_once(costab, 256);
    allocate_once(spacecostab, 256);
    for (int i = 0; i < 256; i++) {
        int ang = 359 * i / 255;
        double c = std::cos(ang * PI / 180);
        costab[i] = static_cast<uchar>(static_cast<int>((c + 1) * 32));
        spacecostab[i] = static_cast<uchar>(static_cast<int>((c + 1) * 31));
    }
}
