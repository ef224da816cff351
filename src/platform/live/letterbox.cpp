#include "live.h"

#include <cstdint>

view_rect letterbox_4_3(int out_w, int out_h)
{
    if (int64_t(out_w) * 3 >= int64_t(out_h) * 4) {
        int w = int((int64_t(out_h) * 4 + 1) / 3);
        return {(out_w - w) / 2, 0, w, out_h};
    }
    int h = int((int64_t(out_w) * 3 + 2) / 4);
    return {0, (out_h - h) / 2, out_w, h};
}
