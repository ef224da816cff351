/*
 * Draws anti-aliased discs, rings, lines and rounded boxes, and soft glows, into a picture. Each
 * drawing function hands over_box the bounds of its shape and a small function that works out,
 * from a pixel's centre, how far that pixel lies from the shape. Solid shapes turn the distance
 * into an edge weight with coverage and mix the colour in through blend_pixel; glows turn it into
 * a falling strength with glow_amount and go through add_pixel. Nothing is kept between calls, so
 * the picture itself is the only state, and the order of calls decides what ends up on top.
 */
#include "shapes.h"

#include <cmath>

#include "det_math.h"

// Here d is the signed distance to the edge in pixels, negative inside. The edge is softened over
// one pixel: -0.5 or less gives 255, 0 gives 128, and 0.5 or more gives 0.
static int coverage(double d) { return static_cast<int>(clamp01(0.5 - d) * 255 + 0.5); }

// Calls paint(x, y, distance) for every pixel of the box around a shape.
template <class F>
static void over_box(picture &p, double x0, double y0, double x1, double y1, F paint)
{
    // The margin leaves room for the soft edge, which reaches half a pixel beyond the shape, and
    // for the cast, which cuts towards zero. The upper bound is exclusive: x0 = 10.6 and x1 = 20.2
    // visit columns 8 to 22. Clamping to the picture keeps paint from being called outside it, and
    // a shape wholly off one side gets an empty range. The coordinates must fit in an int, or the
    // cast is undefined.
    int ix0 = clamp_int(static_cast<int>(x0) - 2, 0, p.w), ix1 = clamp_int(static_cast<int>(x1) + 3, 0, p.w);
    int iy0 = clamp_int(static_cast<int>(y0) - 2, 0, p.h), iy1 = clamp_int(static_cast<int>(y1) + 3, 0, p.h);
    // What paint receives is the pixel's whole-number position, for writing, and its centre half a
    // pixel further on, for measuring; the distance is worked out by the caller's function.
    for (int y = iy0; y < iy1; y++)
        for (int x = ix0; x < ix1; x++)
            paint(x, y, x + 0.5, y + 0.5);
}

void fill_disc(picture &p, double cx, double cy, double r, uint32_t c)
{
    over_box(p, cx - r, cy - r, cx + r, cy + r, [&](int x, int y, double fx, double fy) {
        double d = std::sqrt((fx - cx) * (fx - cx) + (fy - cy) * (fy - cy)) - r;
        blend_pixel(p, x, y, c, coverage(d));
    });
}

// The radius r runs along the middle of the stroke, so r = 20 with width 4 covers distances 18 to
// 22 from the centre. A stroke thinner than a pixel fades instead of breaking up: at width 0.5 the
// weight is at most 191.
void fill_ring(picture &p, double cx, double cy, double r, double width, uint32_t c)
{
    double outer = r + width / 2;
    over_box(p, cx - outer, cy - outer, cx + outer, cy + outer, [&](int x, int y, double fx, double fy) {
        // The inner fabs folds both sides of the stroke together, so one subtraction of half the
        // width serves the inner and the outer edge.
        double d = std::fabs(std::sqrt((fx - cx) * (fx - cx) + (fy - cy) * (fy - cy)) - r) - width / 2;
        blend_pixel(p, x, y, c, coverage(d));
    });
}

// Projects the point onto the line and measures from the nearest place on the segment. For a
// segment from (0, 0) to (10, 0) and the point (13, 4), t is 1.3, held to 1, so the distance is
// taken from the end (10, 0) and is 5.
double segment_distance(double px, double py, double x0, double y0, double x1, double y1)
{
    double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    // Holding t between 0 and 1 is what gives lines and line glows their round ends. The test on
    // len2 avoids dividing by zero when both ends coincide; the distance is then that to the
    // single point.
    double t = len2 > 0 ? clamp01(((px - x0) * dx + (py - y0) * dy) / len2) : 0;
    double ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// Subtracting half the width from the distance to the segment gives the edge distance coverage
// expects. A line of no length comes out as a disc of diameter width.
void draw_line(picture &p, double x0, double y0, double x1, double y1, double width, uint32_t c)
{
    double h = width / 2;
    // The ends may come in either order, so the box is built from their minimum and maximum before
    // it is widened by half the stroke.
    over_box(p, std::fmin(x0, x1) - h, std::fmin(y0, y1) - h, std::fmax(x0, x1) + h, std::fmax(y0, y1) + h,
             [&](int x, int y, double fx, double fy) {
                 blend_pixel(p, x, y, c, coverage(segment_distance(fx, fy, x0, y0, x1, y1) - h));
             });
}

// The box is treated as an inner rectangle, smaller by radius on each side, with everything within
// radius of it filled. The corners must be given as lower then upper, and radius should be at most
// half the shorter side so that hx and hy do not go below zero.
void fill_box(picture &p, double x0, double y0, double x1, double y1, double radius, uint32_t c)
{
    double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
    over_box(p, x0, y0, x1, y1, [&](int x, int y, double fx, double fy) {
        // By symmetry one quarter stands for all four: qx and qy say how far the pixel lies beyond
        // the inner rectangle on each axis, negative when within it.
        double qx = std::fabs(fx - cx) - hx, qy = std::fabs(fy - cy) - hy;
        double ox = std::fmax(qx, 0), oy = std::fmax(qy, 0);
        // Of the first two terms at most one is non-zero: the root counts outside the inner
        // rectangle, the fmin term inside it. For a box from (0, 0) to (20, 10) with radius 3, the
        // pixel centre (19.5, 9.5) has qx = qy = 2.5, so d is 3.54 - 3 = 0.54 and the corner pixel
        // stays unpainted.
        double d = std::sqrt(ox * ox + oy * oy) + std::fmin(std::fmax(qx, qy), 0) - radius;
        blend_pixel(p, x, y, c, coverage(d));
    });
}

// Strength runs from 256 within core down to 0 at core + reach. The fall is squared, so it drops
// quickly near the core and tails off gently: with core 2 and reach 8, a distance of 6 gives t =
// 0.5 and a strength of 64.
static int glow_amount(double d, double core, double reach)
{
    if (d <= core)
        return 256;
    // Beyond the reach t goes negative, and its square would make the glow grow again, hence the
    // test before squaring.
    double t = 1 - (d - core) / reach;
    return t <= 0 ? 0 : static_cast<int>(t * t * 256);
}

void glow_line(picture &p, double x0, double y0, double x1, double y1, double core, double reach, uint32_t c)
{
    // The glow has faded to 0 at this distance, so a box widened by it cuts nothing off.
    double h = core + reach;
    over_box(p, std::fmin(x0, x1) - h, std::fmin(y0, y1) - h, std::fmax(x0, x1) + h, std::fmax(y0, y1) + h,
             [&](int x, int y, double fx, double fy) {
                 add_pixel(p, x, y, c, glow_amount(segment_distance(fx, fy, x0, y0, x1, y1), core, reach));
             });
}

void glow_disc(picture &p, double cx, double cy, double r, double reach, uint32_t c)
{
    double h = r + reach;
    over_box(p, cx - h, cy - h, cx + h, cy + h, [&](int x, int y, double fx, double fy) {
        // Unlike in fill_disc, r is not subtracted here: glow_amount takes it as the core, so the
        // whole disc gets full strength and the fading starts at its rim.
        double d = std::sqrt((fx - cx) * (fx - cx) + (fy - cy) * (fy - cy));
        add_pixel(p, x, y, c, glow_amount(d, r, reach));
    });
}
