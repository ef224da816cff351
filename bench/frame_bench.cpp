// What every recorded frame costs besides the scene: the timeline's CRC of the
// screen at each depth (and on the portable path other CPUs take), and the
// screen read back as 0x00RRGGBB (the CRC's bands below 32 bits, the live texture).
#include "capture/rgb_crc.h"
#include "capture/timeline.h"
#include "core/screen.h"
#include "platform/gfx.h"
#include "platform/pixel_formats.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

BITMAP *random_screen(int depth)
{
    BITMAP *b = create_bitmap_ex(depth, SCREEN_W, SCREEN_H);
    std::mt19937 random{1};
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++)
            write_pixel(depth, b->line[y] + x * bytes_per_pixel(depth), random());
    return b;
}

void BM_ScreenCrc(benchmark::State &state)
{
    BITMAP *screen = random_screen(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(screen_crc(screen));
    state.SetBytesProcessed(state.iterations() * SCREEN_PIXELS * 4);
    destroy_bitmap(screen);
}
BENCHMARK(BM_ScreenCrc)->Arg(32)->Arg(24)->Arg(16)->Arg(15)->Arg(8);

void BM_ScreenCrcPortable(benchmark::State &state)
{
    BITMAP *screen = random_screen(32);
    for (auto _ : state)
        benchmark::DoNotOptimize(rgb_crc32_portable(0, screen->line[0], bitmap_pitch(screen), SCREEN_W, SCREEN_H));
    state.SetBytesProcessed(state.iterations() * SCREEN_PIXELS * 4);
    destroy_bitmap(screen);
}
BENCHMARK(BM_ScreenCrcPortable);

void BM_ReadBackToRgb32(benchmark::State &state)
{
    BITMAP *screen = random_screen(int(state.range(0)));
    std::vector<uint32_t> rgb(SCREEN_PIXELS);
    for (auto _ : state) {
        bitmap_to_rgb32(screen, rgb.data());
        benchmark::DoNotOptimize(rgb.data());
    }
    state.SetItemsProcessed(state.iterations() * SCREEN_PIXELS);
    destroy_bitmap(screen);
}
BENCHMARK(BM_ReadBackToRgb32)->Arg(32)->Arg(24)->Arg(16)->Arg(15)->Arg(8);

}  // namespace
