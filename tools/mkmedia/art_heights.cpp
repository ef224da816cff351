#include <algorithm>
#include <cmath>

#include "art.h"
#include "core/screen.h"
#include "det_math.h"
#include "text.h"

namespace {

constexpr int W = SCREEN_W, H = SCREEN_H;

// A smooth dome: 1 at the centre, 0 on the ellipse (rx, ry) and outside.
double dome(double x, double y, double cx, double cy, double rx, double ry)
{
    double q = ((x - cx) / rx) * ((x - cx) / rx) + ((y - cy) / ry) * ((y - cy) / ry);
    return q < 1 ? (1 - q) * (1 - q) : 0;
}

// Rounded like a skull: steep at the rim, flat on top.
double cap(double x, double y, double cx, double cy, double rx, double ry)
{
    double q = ((x - cx) / rx) * ((x - cx) / rx) + ((y - cy) / ry) * ((y - cy) / ry);
    return q < 1 ? std::sqrt(1 - q) : 0;
}

double face_height(double x, double y)
{
    double h = 130 * cap(x, y, 160, 94, 60, 80);
    h = std::fmax(h, 90 * cap(x, y, 160, 190, 34, 40));   // neck
    h = std::fmax(h, 60 * cap(x, y, 160, 232, 150, 50));  // shoulders
    for (int side : {-1, 1}) {
        double sx = 160 + side * 24;
        h = std::fmax(h, 80 * cap(x, y, 160 + side * 60, 100, 9, 20));  // ears
        h -= 52 * dome(x, y, sx, 86, 17, 12);                           // eye sockets
        h += 34 * dome(x, y, sx, 87, 9, 7);                             // eyes
        h += 26 * dome(x, y, sx, 70, 21, 6);                            // brows
        h += 22 * dome(x, y, 160 + side * 34, 114, 18, 16);             // cheeks
        h -= 14 * dome(x, y, 160 + side * 6, 122, 3.5, 2.5);            // nostrils
    }
    double nose_w = 5 + (y - 78) * 0.22;
    if (y > 78 && y < 124 && std::fabs(x - 160) < nose_w)
        h += 52 * (1 - std::fabs(x - 160) / nose_w) * smoothstep(78, 96, y);
    h += 30 * dome(x, y, 160, 118, 11, 8);                            // nose tip
    h += 26 * dome(x, y, 160, 137, 22, 5);                            // upper lip
    h += 24 * dome(x, y, 160, 145, 18, 5);                            // lower lip
    h -= 18 * dome(x, y, 160, 141, 20, 1.8);                          // the mouth's line
    h += 20 * dome(x, y, 160, 163, 18, 10);                           // chin
    h += 30 * dome(x, y, 160, 40, 52, 26) * noise2(x / 7, y / 7, 3);  // hair
    return h;
}

std::vector<uint8_t> box_blur(const std::vector<double> &in, int radius, int passes)
{
    std::vector<double> a = in, b(in.size());
    for (int pass = 0; pass < passes; pass++)
        for (int axis = 0; axis < 2; axis++) {
            for (int y = 0; y < H; y++)
                for (int x = 0; x < W; x++) {
                    double sum = 0;
                    for (int d = -radius; d <= radius; d++) {
                        int sx = axis ? x : clamp_int(x + d, 0, W - 1), sy = axis ? clamp_int(y + d, 0, H - 1) : y;
                        sum += a[static_cast<size_t>(sy) * W + sx];
                    }
                    b[static_cast<size_t>(y) * W + x] = sum / (2 * radius + 1);
                }
            a.swap(b);
        }
    std::vector<uint8_t> out(a.size());
    for (size_t i = 0; i < a.size(); i++)
        out[i] = static_cast<uint8_t>(clamp_int(round_int(a[i]), 0, 255));
    return out;
}

constexpr int RELIEF_BASE = 24;
// The face carved deeper and blurred less than a sculpture would be: under the
// one point light of the show only steep sides read, as the letters' do.
constexpr double HEAD_DEPTH = 1.5;

}  // namespace

std::vector<uint8_t> make_head_heights()
{
    std::vector<double> h(static_cast<size_t>(W) * H);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
            h[static_cast<size_t>(y) * W + x] = RELIEF_BASE + std::fmax(0, HEAD_DEPTH * face_height(x + 0.5, y + 0.5));
    return box_blur(h, 1, 2);
}

// "help" raised out of a plate, inside a raised border.
std::vector<uint8_t> make_help_heights()
{
    std::vector<double> h(static_cast<size_t>(W) * H, RELIEF_BASE);
    int size = fit_text_size(font::sans_bold, "help!", 270, 120, 140, 4);
    alpha_mask word = render_text(font::sans_bold, size, "help!", 4);
    int x0 = (W - word.w) / 2, y0 = (H - word.h) / 2;
    for (int y = 0; y < word.h; y++)
        for (int x = 0; x < word.w; x++)
            h[static_cast<size_t>(y + y0) * W + x + x0] += 180.0 * word.a[static_cast<size_t>(y) * word.w + x] / 255;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            int edge = std::min(std::min(x - 8, W - 9 - x), std::min(y - 8, H - 9 - y));
            if (edge >= 0 && edge < 7)
                h[static_cast<size_t>(y) * W + x] += 110;
        }
    return box_blur(h, 2, 3);
}
