// The 8-bit indexed frames of the bump effect and the plasma become 32-bit
// pixels through a table of ready pixel values: one lookup per pixel.
#include <cstring>

#include "core/demo.h"
#include "core/media.h"

namespace {

// Four pixels as one vector, stored whole.
using four_pixels = uint32_t __attribute__((vector_size(16)));
constexpr int FOUR = 4, GROUP = 2 * FOUR;
static_assert(SCREEN_W % GROUP == 0);

four_pixels look_up(const uchar *in, const uint *ipal)
{
    return four_pixels{ipal[in[0]], ipal[in[1]], ipal[in[2]], ipal[in[3]]};
}

}  // namespace

// Eight pixels are looked up before they are stored, four to a vector store,
// so that the loads of a group need not wait on the stores of the last one.
void ind2bit(uchar *src, BITMAP *dest, uint *ipal)
{
    for (int y = 0; y < SCREEN_H; ++y) {
        uint32_t *row = row32(dest, y);
        const uchar *in = src + SCREEN_W * y;
        for (int x = 0; x < SCREEN_W; x += GROUP) {
            const four_pixels low = look_up(in + x, ipal), high = look_up(in + x + FOUR, ipal);
            std::memcpy(row + x, &low, sizeof low);
            std::memcpy(row + x + FOUR, &high, sizeof high);
        }
    }
}
