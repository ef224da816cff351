// The frame copy every scene makes, a 320x200 32-bit blit into the screen's
// depth, the masked blit of the 3D layer and the same layers drawn as sprites.
#include "core/screen.h"
#include "platform/gfx.h"
#include "platform/rle_sprite.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int W = SCREEN_W, H = SCREEN_H;

BITMAP *frame_with_pattern()
{
    set_color_depth(32);
    BITMAP *b = create_bitmap(W, H);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
            row32(b, y)[x] = (uint32_t(x) * 0x010203u + uint32_t(y) * 0x030201u) & 0xFFFFFF;
    return b;
}

void BM_BlitToDepth(benchmark::State &state)
{
    BITMAP *src = frame_with_pattern();
    set_color_depth(int(state.range(0)));
    BITMAP *dst = create_bitmap(W, H);
    set_color_depth(32);
    for (auto _ : state) {
        blit(src, dst, 0, 0, 0, 0, W, H);
        benchmark::DoNotOptimize(dst->line[0][0]);
    }
    state.SetItemsProcessed(state.iterations() * W * H);
    destroy_bitmap(dst);
    destroy_bitmap(src);
}
BENCHMARK(BM_BlitToDepth)->Arg(32)->Arg(24)->Arg(16)->Arg(15)->Arg(8);

// The masked layers: 0, half of every second row is mask; 1, a 3D layer as the
// scenes draw one, mask everywhere but a disc of radius 60 about the centre;
// 2, a picture frame, mask everywhere but a border 24 pixels wide.
bool masked_at(int layer, int x, int y)
{
    constexpr int RADIUS = 60, BORDER = 24;
    if (layer == 0)
        return y % 2 == 0 && x <= W / 2;
    if (layer == 2)
        return x >= BORDER && x < W - BORDER && y >= BORDER && y < H - BORDER;
    return (x - W / 2) * (x - W / 2) + (y - H / 2) * (y - H / 2) > RADIUS * RADIUS;
}

BITMAP *masked_layer(int layer)
{
    BITMAP *b = frame_with_pattern();
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
            if (masked_at(layer, x, y))
                row32(b, y)[x] = MASK_COLOR_32;
    return b;
}

// Second argument 0: the masked blit; 1: the layer read once into a sprite and drawn.
void BM_MaskedBlit32(benchmark::State &state)
{
    BITMAP *src = masked_layer(int(state.range(0))), *dst = frame_with_pattern();
    const rle_sprite sprite(src, W, H);
    const bool as_sprite = state.range(1) != 0;
    for (auto _ : state) {
        if (as_sprite)
            sprite.draw(dst, 0, 0);
        else
            masked_blit(src, dst, 0, 0, 0, 0, W, H);
        benchmark::DoNotOptimize(dst->line[0][0]);
    }
    state.SetItemsProcessed(state.iterations() * W * H);
    destroy_bitmap(dst);
    destroy_bitmap(src);
}
BENCHMARK(BM_MaskedBlit32)->ArgNames({"layer", "sprite"})->ArgsProduct({{0, 1, 2}, {0, 1}});

// The fill of the 3D layer with the mask colour before every 3D frame.
void BM_ClearToMask(benchmark::State &state)
{
    BITMAP *b = frame_with_pattern();
    for (auto _ : state) {
        clear_to_color(b, MASK_COLOR_32);
        benchmark::DoNotOptimize(b->line[0][0]);
    }
    state.SetItemsProcessed(state.iterations() * W * H);
    destroy_bitmap(b);
}
BENCHMARK(BM_ClearToMask);

}  // namespace
