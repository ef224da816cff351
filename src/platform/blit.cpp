// blit and masked_blit: the source rectangle is clipped to the source bitmap,
// the destination to the destination's clip rectangle, then pixels are copied
// (converted when the depths differ). A copy into the screen shows a frame.
#include "backend.h"
#include "gfx.h"
#include "pixel_formats.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct blit_rect {
    int sx, sy, dx, dy, w, h;
};

// Shrinks one axis of the copy so that [s, s+len) lies in [0, src_len) and
// [d, d+len) in [d_lo, d_hi). 64-bit so that huge rectangles cannot overflow.
void clip_axis(int &s, int &d, int &len, int src_len, int d_lo, int d_hi)
{
    int64_t s64 = s, d64 = d, n = len;
    if (s64 < 0) {
        n += s64;
        d64 -= s64;
        s64 = 0;
    }
    n = std::min<int64_t>(n, src_len - s64);
    if (d64 < d_lo) {
        n -= d_lo - d64;
        s64 += d_lo - d64;
        d64 = d_lo;
    }
    n = std::min<int64_t>(n, d_hi - d64);
    s = int(std::clamp<int64_t>(s64, 0, src_len));
    d = int(std::clamp<int64_t>(d64, d_lo, d_hi));
    len = int(std::max<int64_t>(n, 0));
}

bool clip(const BITMAP *src, const BITMAP *dst, blit_rect &r)
{
    clip_axis(r.sx, r.dx, r.w, src->w, dst->cl, dst->cr);
    clip_axis(r.sy, r.dy, r.h, src->h, dst->ct, dst->cb);
    return r.w > 0 && r.h > 0;
}

unsigned char *at(BITMAP *b, int x, int y) { return b->line[y] + x * bytes_per_pixel(b->depth); }

void copy_rect(BITMAP *src, BITMAP *dst, const blit_rect &r)
{
    // Within one bitmap a copy downwards walks the rows bottom-up.
    bool bottom_up = src == dst && r.dy > r.sy;
    int row0 = bottom_up ? r.h - 1 : 0, step = bottom_up ? -1 : 1;
    convert_pixels(src->depth, at(src, r.sx, r.sy + row0), step * bitmap_pitch(src), dst->depth,
                   at(dst, r.dx, r.dy + row0), step * bitmap_pitch(dst), r.w, r.h);
}

void masked_pixels_32(const uint32_t *s, uint32_t *d, int w)
{
    for (int x = 0; x < w; x++)
        if (s[x] != uint32_t(MASK_COLOR_32))
            d[x] = s[x];
}

// Rows of two different bitmaps never overlap, so a block of pixels can be read
// whole before it is written. A block of nothing but the mask colour (most of
// a 3D layer) leaves the destination unread and unwritten, a block without it
// is stored whole, and any other is merged by vector selects.
using four_pixels = uint32_t __attribute__((vector_size(16)));
using two_words = uint64_t __attribute__((vector_size(16)));
constexpr int FOUR = 4, MASKED_BLOCK = 2 * FOUR;
constexpr four_pixels MASK_FOUR = {MASK_COLOR_32, MASK_COLOR_32, MASK_COLOR_32, MASK_COLOR_32};

four_pixels load_four(const uint32_t *p)
{
    four_pixels v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void store_four(uint32_t *p, four_pixels v) { std::memcpy(p, &v, sizeof v); }

// All ones where the pixel is the mask colour.
four_pixels is_mask(four_pixels v) { return reinterpret_cast<four_pixels>(v == MASK_FOUR); }

bool every_lane(four_pixels v)
{
    const two_words w = reinterpret_cast<two_words>(v);
    return (w[0] & w[1]) == ~uint64_t(0);
}

bool no_lane(four_pixels v)
{
    const two_words w = reinterpret_cast<two_words>(v);
    return (w[0] | w[1]) == 0;
}

four_pixels merged(four_pixels in, four_pixels mask, const uint32_t *d) { return (in & ~mask) | (load_four(d) & mask); }

void masked_blocks_32(const uint32_t *s, uint32_t *d, int w)
{
    int x = 0;
    for (; x + MASKED_BLOCK <= w; x += MASKED_BLOCK) {
        const four_pixels low = load_four(s + x), high = load_four(s + x + FOUR);
        const four_pixels low_mask = is_mask(low), high_mask = is_mask(high);
        if (every_lane(low_mask & high_mask))
            continue;
        if (no_lane(low_mask | high_mask)) {
            store_four(d + x, low);
            store_four(d + x + FOUR, high);
        } else {
            store_four(d + x, merged(low, low_mask, d + x));
            store_four(d + x + FOUR, merged(high, high_mask, d + x + FOUR));
        }
    }
    masked_pixels_32(s + x, d + x, w - x);
}

// A bitmap masked onto itself is copied pixel by pixel, left to right.
void masked_rows_32(BITMAP *src, BITMAP *dst, const blit_rect &r)
{
    for (int y = 0; y < r.h; y++) {
        const uint32_t *s = row32(src, r.sy + y) + r.sx;
        uint32_t *d = row32(dst, r.dy + y) + r.dx;
        if (src == dst)
            masked_pixels_32(s, d, r.w);
        else
            masked_blocks_32(s, d, r.w);
    }
}

// Any other pair of depths: convert a source row to the destination depth,
// then keep the pixels whose source value is not the source's mask colour.
void masked_rows_converted(BITMAP *src, BITMAP *dst, const blit_rect &r)
{
    int sbpp = bytes_per_pixel(src->depth), dbpp = bytes_per_pixel(dst->depth);
    uint32_t mask = mask_color_of_depth(src->depth);
    std::vector<unsigned char> row(size_t(r.w) * dbpp);
    for (int y = 0; y < r.h; y++) {
        const unsigned char *s = at(src, r.sx, r.sy + y);
        unsigned char *d = at(dst, r.dx, r.dy + y);
        convert_pixels(src->depth, s, bitmap_pitch(src), dst->depth, row.data(), int(row.size()), r.w, 1);
        for (int x = 0; x < r.w; x++)
            if (read_pixel(src->depth, s + x * sbpp) != mask)
                write_pixel(dst->depth, d + x * dbpp, read_pixel(dst->depth, &row[x * dbpp]));
    }
}

}  // namespace

void blit(BITMAP *src, BITMAP *dst, int sx, int sy, int dx, int dy, int w, int h)
{
    blit_rect r{sx, sy, dx, dy, w, h};
    if (clip(src, dst, r))
        copy_rect(src, dst, r);
    if (dst == screen)
        backend().present();
}

void masked_blit(BITMAP *src, BITMAP *dst, int sx, int sy, int dx, int dy, int w, int h)
{
    blit_rect r{sx, sy, dx, dy, w, h};
    if (clip(src, dst, r)) {
        if (src->depth == 32 && dst->depth == 32)
            masked_rows_32(src, dst, r);
        else
            masked_rows_converted(src, dst, r);
    }
    if (dst == screen)
        backend().present();
}
