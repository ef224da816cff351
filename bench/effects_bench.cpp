// Each 2D effect on one 320x200 frame, beside a plain copy of a frame's
// 256,000 bytes as the yardstick.
#include <cstring>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/demo.h"
#include "core/screen.h"
#include "core/tables.h"
#include "effects/blur.h"
#include "effects/bump.h"
#include "effects/defo.h"
#include "effects/onde.h"
#include "effects/plasma.h"
#include "effects/spiral.h"
#include "effects/transitions.h"
#include "platform/gfx.h"
#include "platform/offline.h"

namespace {

constexpr size_t FRAME_BYTES = SCREEN_PIXELS * sizeof(uint32_t);

// picture and map hold the random input, work and out take results. All the effect benchmarks
// share this one set and nothing refills it, so what one effect leaves in a buffer is still there
// for the next.
struct bench_frames {
    BITMAP *picture, *work;
    std::vector<uchar> map, out;
};

// The offline backend gives a screen without a display; the tables are the
// show's own.
bench_frames &frames()
{
    // The local static runs the set-up on the first call alone, and later calls return the same
    // object. The bitmaps are therefore kept until the process ends, and no benchmark may destroy
    // them.
    static bench_frames f = [] {
        gfx_use_offline({}, [](const BITMAP *, long, bool) {});
        start_library();
        // The depth is set before the bitmaps are created, because the fill below writes picture
        // through row32 and so needs 32 bits a pixel.
        set_screen(32);
        build_tables();
        bench_frames b{create_bitmap(SCREEN_W, SCREEN_H), create_bitmap(SCREEN_W, SCREEN_H),
                       std::vector<uchar>(SCREEN_PIXELS), std::vector<uchar>(SCREEN_PIXELS)};
        // With a fixed seed the generator gives the same numbers in every run, so timings are
        // compared on the same picture and map.
        std::mt19937 rng(1);
        for (int y = 0; y < SCREEN_H; y++)
            for (int x = 0; x < SCREEN_W; x++)
                row32(b.picture, y)[x] = rng() & 0xFFFFFF;
        for (uchar &m : b.map)
            m = uchar(rng());
        return b;
    }();
    return f;
}

void copy_frame(benchmark::State &state)
{
    // Both vectors are written when they are built, so the timed loop does not pay for the first
    // touch of their memory.
    std::vector<unsigned char> from(FRAME_BYTES, 1), to(FRAME_BYTES);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), FRAME_BYTES);
        benchmark::DoNotOptimize(to.data());
        // Nothing reads the copy, so without this and the line above the compiler could drop the
        // memcpy as a dead store.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(copy_frame);

void effect_blur(benchmark::State &state)
{
    bench_frames &f = frames();
    for (auto _ : state)
        blur(f.picture);
}
BENCHMARK(effect_blur);

void effect_bump(benchmark::State &state)
{
    bench_frames &f = frames();
    // 160, 100 is the middle of the 320x200 frame.
    for (auto _ : state)
        bump(f.map.data(), f.out.data(), 160, 100);
}
BENCHMARK(effect_bump);

void effect_increase(benchmark::State &state)
{
    bench_frames &f = frames();
    // 255 is the most a uchar holds. out is not refilled between iterations, so each call starts
    // from what the last one left.
    std::vector<uchar> target(SCREEN_PIXELS, 255);
    for (auto _ : state)
        increase(target.data(), f.out.data(), 1);
}
BENCHMARK(effect_increase);

void effect_decrease(benchmark::State &state)
{
    bench_frames &f = frames();
    for (auto _ : state)
        decrease(f.map.data(), f.out.data(), 1);
}
BENCHMARK(effect_decrease);

void effect_de(benchmark::State &state)
{
    bench_frames &f = frames();
    // t goes up by one per call, so successive iterations ask for different frames, not one frame
    // repeated.
    int t = 0;
    for (auto _ : state)
        de(f.picture, f.work, 150, t++);
}
BENCHMARK(effect_de);

void effect_de2(benchmark::State &state)
{
    bench_frames &f = frames();
    int t = 0;
    for (auto _ : state)
        de2(f.picture, f.work, 12000, t++);
}
BENCHMARK(effect_de2);

void effect_plasma(benchmark::State &state)
{
    bench_frames &f = frames();
    for (auto _ : state)
        plasma(f.out.data());
}
BENCHMARK(effect_plasma);

// The indexed frame of the bump and the plasma made 32-bit through a palette.
void effect_ind2bit(benchmark::State &state)
{
    bench_frames &f = frames();
    std::vector<uint> palette(256);
    for (size_t i = 0; i < palette.size(); i++)
        palette[i] = uint(i * 0x010101);
    for (auto _ : state)
        ind2bit(f.map.data(), f.work, palette.data());
}
BENCHMARK(effect_ind2bit);

void effect_spi(benchmark::State &state)
{
    bench_frames &f = frames();
    float twist = 0;
    for (auto _ : state) {
        spi(f.picture, f.work, twist, 2 * twist);
        // twist runs through 0, 1, ... 39 and then starts again at 0, so the last argument of spi
        // stays between 0 and 78.
        twist = twist < 39 ? twist + 1 : 0;
    }
}
BENCHMARK(effect_spi);

void effect_onde(benchmark::State &state)
{
    bench_frames &f = frames();
    int k = 0;
    for (auto _ : state) {
        onde(onde1, onde2, k, 63, f.out.data());
        k += 32;
    }
}
BENCHMARK(effect_onde);

void effect_slide(benchmark::State &state)
{
    bench_frames &f = frames();
    for (auto _ : state)
        slide(3, 0, f.picture, f.work);
}
BENCHMARK(effect_slide);

// One pair of steps: two steps and four full-frame blits, two of them to the screen.
void effect_slides1_pair(benchmark::State &state)
{
    bench_frames &f = frames();
    for (auto _ : state)
        slides1(3, 0, 1, f.picture, f.work);
}
BENCHMARK(effect_slides1_pair);

}  // namespace
