// Feeds arbitrary files to the PCX reader the show uses (load_pcx on a file:
// the bounded read, the checks of the decoded data, then SDL_image): it must
// return a bitmap or null, never crash, overrun or leak.
#include "platform/gfx.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string input_path()
{
    const char *dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/pcx_fuzz_" + std::to_string(getpid()) + ".pcx";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string path = input_path();
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    PALETTE pal;
    BITMAP *bmp = load_pcx(path.c_str(), pal);
    if (bmp) {
        volatile uint32_t sink = row32(bmp, bmp->h - 1)[bmp->w - 1];
        (void)sink;
        destroy_bitmap(bmp);
    }
    return 0;
}
