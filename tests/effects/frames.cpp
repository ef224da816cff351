/*
 * Makes the pictures, byte maps and tables the effect tests work on, and recomputes several
 * effects pixel by pixel so that their output can be compared. new_frame is the base of every
 * picture here. The start values of base are kept aside when the tables are built, so that the
 * plasma's phases can be put back later. The literal versions of the distortion, spiral and wave
 * effects read those tables, so use_tables has to run before them.
 */
#include "frames.h"

#include <cmath>
#include <cstring>
#include <random>

#include "core/cosinus.h"
#include "core/demo.h"
#include "core/tables.h"

bitmap_ptr new_frame(uint32_t fill)
{
    // create_bitmap uses the depth set last, so this comes first; the setting stays at 32
    // afterwards.
    set_color_depth(32);
    bitmap_ptr b(create_bitmap(SCREEN_W, SCREEN_H));
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++)
            px(b.get(), x, y) = fill;
    return b;
}

uint32_t position_pixel(int x, int y) { return uint32_t(y) << 12 | uint32_t(x); }
int pixel_x(uint32_t p) { return int(p & 0xFFF); }
int pixel_y(uint32_t p) { return int(p >> 12); }

bitmap_ptr position_picture()
{
    bitmap_ptr b = new_frame(0);
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++)
            px(b.get(), x, y) = position_pixel(x, y);
    return b;
}

bitmap_ptr random_picture(unsigned seed)
{
    std::mt19937 rng(seed);
    bitmap_ptr b = new_frame(0);
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++)
            px(b.get(), x, y) = uint32_t(rng());
    return b;
}

std::vector<uchar> random_map(unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<uchar> map(SCREEN_PIXELS);
    for (uchar &m : map)
        m = uchar(rng());
    return map;
}

namespace {
std::vector<uchar> start_phases;
}

void use_tables()
{
    // A filled copy marks the tables as built. It is taken straight after build_tables, before a
    // plasma call can advance base, and holds four phase bytes per pixel.
    if (!start_phases.empty())
        return;
    build_tables();
    start_phases.assign(base, base + 4 * SCREEN_PIXELS);
}

void reset_plasma_phases()
{
    use_tables();
    std::memcpy(base, start_phases.data(), start_phases.size());
}

bool same_pixels(const BITMAP *a, const BITMAP *b)
{
    for (int y = 0; y < SCREEN_H; y++)
        if (std::memcmp(row32(a, y), row32(b, y), SCREEN_W * sizeof(uint32_t)) != 0)
            return false;
    return true;
}

void copy_pixels(const BITMAP *from, BITMAP *to)
{
    for (int y = 0; y < SCREEN_H; y++)
        std::memcpy(row32(to, y), row32(from, y), SCREEN_W * sizeof(uint32_t));
}

void literal_blur(BITMAP *buffer)
{
    // temp is the same bitmap, so the left and upper neighbours are already blurred while the
    // right and lower ones are still old; a separate copy would give another picture.
    BITMAP *temp = buffer;
    for (int x = 1; x <= 318; x++)
        for (int y = 1; y <= 198; y++) {
            uint32_t n[4] = {px(temp, x - 1, y), px(temp, x + 1, y), px(temp, x, y + 1), px(temp, x, y - 1)};
            unsigned r = 0, g = 0, b = 0;
            for (uint32_t p : n) {
                r += (p >> 16) & 255;
                g += (p >> 8) & 255;
                b += p & 255;
            }
            // Four channel values add up to at most 1020, and 1020 >> 2 is 255, so no channel
            // spills into the next.
            px(buffer, x, y) = ((r >> 2) << 16) + ((g >> 2) << 8) + (b >> 2);
        }
}

void literal_bump(const uchar *s, uchar *dest, int i, int j)
{
    for (int y = 1; y <= 198; y++)
        for (int x = 1; x <= 318; x++) {
            int p = y * 320 + x;
            int lx = x - i, ly = y - j;
            int c1 = 127 - std::abs((s[p - 1] - s[p + 1]) - lx);
            int c2 = 127 - std::abs((s[p - 320] - s[p + 320]) - ly);
            if (c1 < 0)
                c1 = 0;
            if (c2 < 0)
                c2 = 0;
            // With both factors at most 127 the product is at most 16129, and 16129 >> 6 is 252,
            // which fits a byte.
            dest[p] = uchar((c1 * c2) >> 6);
        }
}

void literal_de(BITMAP *src, BITMAP *dest, int fac, int t)
{
    for (int j = 0; j < 200; j++) {
        int h = int(fac * double(cosinus[(2 * j + t) % 255]) + 320.0);
        for (int i = 0; i < 320; i++) {
            // The added 320 and 200 keep the sums positive for moderate fac, since % would keep a
            // negative sign. With fac 0, pixel (0, 0) reads (1, 1), as 320 % 319 and 200 % 199 are
            // both 1.
            int k = (i + h) % 319;
            int l = int(j + fac * double(cosinus[(2 * i + t) % 255]) + 200.0) % 199;
            px(dest, i, j) = px(src, k, l);
        }
    }
}

void literal_de2(BITMAP *src, BITMAP *dest, int fac, int t)
{
    for (int j = 0; j < 200; j++) {
        int l = int(j + (fac * double(cosinus[(2 * j + t) % 255])) / 100.0 + 200.0) % 199;
        for (int i = 0; i < 320; i++) {
            int k = int(i + (fac * double(cosinus[(2 * i + t) % 255])) / 100.0 + 320.0) % 319;
            px(dest, i, j) = px(src, k, l);
        }
    }
}

// The centre, where the angle is not finite, and any non-finite coordinate are
// outside; finite coordinates are within a few hundred pixels and truncate safely.
void literal_spi(BITMAP *bu, BITMAP *vs, float cosi, float sini)
{
    for (int i = 0; i < 320; i++)
        for (int j = 0; j < 200; j++) {
            int a = i - 160, b = j - 100, dep = j * 320 + i;
            px(vs, i, j) = MASK_COLOR_32;
            if (dist[dep] == 0.0f)
                continue;
            float cosinus2 = float(std::cos(double(cosi) / double(dist[dep])));
            float sinus2 = float(std::sin(double(sini) / double(dist[dep])));
            double xd = a * double(cosinus2) - b * double(sinus2) + 160.0;
            double yd = a * double(sinus2) + b * double(cosinus2) + 100.0;
            if (!std::isfinite(xd) || !std::isfinite(yd))
                continue;
            int x = int(xd), y = int(yd);
            // Truncation takes -0.7 and 0.7 to 0 alike, so column 0 and row 0 count as outside.
            if (x > 319 || x <= 0 || y > 199 || y <= 0)
                continue;
            px(vs, i, j) = px(bu, x, y);
        }
}

void literal_onde(const uint *dist1, const uint *dist2, int k, char h, uchar *dest)
{
    for (int p = 0; p < 64000; p++) {
        // Each product is truncated on its own before the sum. The unsigned subtraction wraps, so
        // distance 0 with k = 7 gives index 249.
        int d1 = int(h * double(cosinus[(dist1[p] - k) & 255]));
        int d2 = int(h * double(cosinus[(dist2[p] - k + 6) & 255]));
        dest[p] = uchar((d1 + d2 + 128) & 255);
    }
}
