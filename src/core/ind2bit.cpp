// The 8-bit indexed frames of the bump effect and the plasma become 32-bit
// pixels through a table of ready pixel values: one lookup per pixel.
#include "core/demo.h"
#include "core/media.h"

void ind2bit(uchar *src, BITMAP *dest, uint *ipal)
{
    for (int y = 0; y < SCREEN_H; ++y) {
        uint32_t *row = row32(dest, y);
        for (int x = 0; x < SCREEN_W; ++x)
            row[x] = ipal[*src++];
    }
}
