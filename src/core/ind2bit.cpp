// The 8-bit indexed frames of the bump effect and the plasma become 32-bit
// pixels through a table of ready pixel values: one lookup per pixel.
#include "core/demo.h"
#include "core/media.h"
#include "core/row_lookup.h"

void ind2bit(uchar *src, BITMAP *dest, uint *ipal, int rows)
{
    for (int y = 0; y < rows; ++y)
        look_up_row(row32(dest, y), ipal, src + SCREEN_W * y);
}
