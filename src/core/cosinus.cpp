// The sine and cosine tables: one full turn in 256 steps. The step is pi/128
// rounded to a float, so the quarter and half turns land slightly off their
// exact values (cosinus[64] is a tiny negative number, not 0).
#include "core/cosinus.h"

#include <cmath>

float cosinus[256], sinus[256];

void init_cosinus()
{
    constexpr float step = 0x1.921fb6p-6f;  // the float of bits 0x3CC90FDB
    for (int i = 0; i < 256; i++) {
        double a = double{step} * i;
        cosinus[i] = static_cast<float>(std::cos(a));
        sinus[i] = static_cast<float>(std::sin(a));
    }
}
