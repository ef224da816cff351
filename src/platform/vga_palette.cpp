// The VGA default palette is built the way the hardware's BIOS table is laid
// out: 16 EGA colours, 16 greys, then nine rings of 24 hues (three intensities
// times three saturations), and 8 blacks.
#include "vga_palette.h"

#include "gfx.h"

#include <array>

namespace {

constexpr int VGA_COLORS = 256;
constexpr int HUES_PER_RING = 24;

// The five channel levels of each hue ring, from the low to the high level.
constexpr unsigned char ring_levels[9][5] = {
    {0, 16, 31, 47, 63},  {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63}, {0, 7, 14, 21, 28},   {14, 17, 21, 24, 28},
    {20, 22, 24, 26, 28}, {0, 4, 8, 12, 16},    {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
};

constexpr unsigned char ega[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

constexpr unsigned char greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

// Hue h of a ring walks blue -> magenta -> red -> yellow -> green -> cyan -> blue:
// each sixth of the ring raises or lowers one channel over the levels.
RGB ring_colour(const unsigned char *lv, int h)
{
    int step = h % 4, sixth = h / 4;
    unsigned char up = lv[step], down = lv[4 - step], lo = lv[0], hi = lv[4];
    switch (sixth) {
    case 0:
        return {up, lo, hi, 0};
    case 1:
        return {hi, lo, down, 0};
    case 2:
        return {hi, up, lo, 0};
    case 3:
        return {down, hi, lo, 0};
    case 4:
        return {lo, hi, up, 0};
    default:
        return {lo, down, hi, 0};
    }
}

std::array<RGB, VGA_COLORS> build_palette()
{
    std::array<RGB, VGA_COLORS> p{};
    for (int i = 0; i < 16; i++)
        p[i] = {ega[i][0], ega[i][1], ega[i][2], 0};
    for (int i = 0; i < 16; i++)
        p[16 + i] = {greys[i], greys[i], greys[i], 0};
    for (int ring = 0; ring < 9; ring++)
        for (int h = 0; h < HUES_PER_RING; h++)
            p[32 + ring * HUES_PER_RING + h] = ring_colour(ring_levels[ring], h);
    return p;  // entries 248..255 stay black
}

const std::array<RGB, VGA_COLORS> palette = build_palette();

// The DAC's 6-bit channel widened to 8 bits by repeating its top bits.
uint32_t widen6(unsigned char v) { return (uint32_t(v) << 2) | (v >> 4); }

std::array<uint32_t, VGA_COLORS> build_rgb32()
{
    std::array<uint32_t, VGA_COLORS> t{};
    for (int i = 0; i < VGA_COLORS; i++)
        t[i] = widen6(palette[i].r) << 16 | widen6(palette[i].g) << 8 | widen6(palette[i].b);
    return t;
}

const std::array<uint32_t, VGA_COLORS> palette_rgb32 = build_rgb32();

// Colours are compared at the DAC's precision, 6 bits a channel, since that
// is all an 8-bit mode can show.
constexpr int DAC_BITS = 6;
constexpr int DAC_COLOURS = 1 << (3 * DAC_BITS);

int dac_index(uint32_t c) { return int((c >> 18 & 63) << 12 | (c >> 10 & 63) << 6 | (c >> 2 & 63)); }

uint8_t search_nearest(int dac)
{
    int r = dac >> 12, g = dac >> 6 & 63, b = dac & 63;
    int best = 0, best_dist = 1 << 30;
    for (int i = 0; i < VGA_COLORS; i++) {
        int dr = r - palette[i].r, dg = g - palette[i].g, db = b - palette[i].b;
        int dist = dr * dr + dg * dg + db * db;
        if (dist < best_dist)
            best = i, best_dist = dist;
    }
    return uint8_t(best);
}

// Filled as colours are met: entry + 1, or 0 while not yet searched.
std::array<uint16_t, DAC_COLOURS> nearest_plus_one;

}  // namespace

const RGB *vga_default_palette() { return palette.data(); }

void vga_entries_to_rgb32(const unsigned char *entries, uint32_t *dst, int n)
{
    for (int i = 0; i < n; i++)
        dst[i] = palette_rgb32[entries[i]];
}

uint8_t vga_nearest_entry(uint32_t rgb32)
{
    uint16_t &slot = nearest_plus_one[dac_index(rgb32)];
    if (slot == 0)
        slot = uint16_t(search_nearest(dac_index(rgb32)) + 1);
    return uint8_t(slot - 1);
}
