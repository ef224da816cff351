// Feeds arbitrary bytes to the PCX reader: it must return a bitmap or null,
// never crash, overrun or leak.
#include "platform/gfx.h"
#include "platform/pcx.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    PALETTE pal;
    BITMAP *bmp = load_pcx_memory(data, size, pal);
    if (bmp) {
        volatile uint32_t sink = row32(bmp, bmp->h - 1)[bmp->w - 1];
        (void)sink;
        destroy_bitmap(bmp);
    }
    return 0;
}
