// The software path's 4:3 stretch: nearest pixel, sampled at the centre of
// each output pixel's footprint as SDL's renderers sample; every source row is
// widened once and then copied to the further output rows it covers, which
// makes it several times cheaper than stretching every output row.
#include "live.h"

#include <algorithm>
#include <cstring>
#include <vector>

void stretch_4_3(const uint32_t *frame, int frame_w, int frame_h, uint32_t *out, int pitch_px, int out_w, int out_h,
                 bool bars)
{
    view_rect v = letterbox_4_3(out_w, out_h);
    std::vector<int> source_x(size_t(std::max(v.w, 0)));
    for (int i = 0; i < v.w; i++)
        source_x[size_t(i)] = int((2LL * i + 1) * frame_w / (2LL * v.w));
    for (int y = 0; y < out_h; y++) {
        uint32_t *row = out + size_t(y) * size_t(pitch_px);
        if (y < v.y || y >= v.y + v.h) {
            if (bars)
                std::fill(row, row + out_w, 0u);
            continue;
        }
        if (bars) {
            std::fill(row, row + v.x, 0u);
            std::fill(row + v.x + v.w, row + out_w, 0u);
        }
        int j = y - v.y;
        int sy = int((2LL * j + 1) * frame_h / (2LL * v.h));
        int sy_above = j > 0 ? int((2LL * (j - 1) + 1) * frame_h / (2LL * v.h)) : -1;
        if (sy == sy_above) {
            std::memcpy(row + v.x, row - pitch_px + v.x, size_t(v.w) * sizeof(uint32_t));
            continue;
        }
        const uint32_t *src = frame + size_t(sy) * size_t(frame_w);
        for (int i = 0; i < v.w; i++)
            row[v.x + i] = src[source_x[size_t(i)]];
    }
}
