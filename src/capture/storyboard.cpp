/*
 * Keeps copies of chosen frames with their time labels, then lays them out left to right and top
 * to bottom on one sheet sized by their count. Frames and labels are matched by index, so
 * storyboard_add appends to both.
 */
#include "capture/storyboard.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/screen.h"

namespace {

constexpr int GAP = 4, LABEL_H = 16, SCALE = 2;
constexpr uint32_t BACKGROUND = 0x202020, INK = 0xFFFFFF;

// 3x5 glyphs for the digits and the colon, one row of three bits per line.
const uint8_t glyphs[11][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {0, 2, 0, 2, 0},
};

// The text may hold only digits and colons, the characters that have a glyph. Each takes 8 pixels
// across, 6 of glyph and 2 of gap.
void draw_text(std::vector<uint32_t> &sheet, int w, int x, int y, const std::string &text)
{
    for (char ch : text) {
        const uint8_t *g = glyphs[ch == ':' ? 10 : ch - '0'];
        // Bit 4 is the leftmost column: a row of 6 lights the first two, each as a 2x2 block.
        for (int gy = 0; gy < 5 * SCALE; gy++)
            for (int gx = 0; gx < 3 * SCALE; gx++)
                if (g[gy / SCALE] & (4 >> (gx / SCALE)))
                    sheet[size_t(y + gy) * w + x + gx] = INK;
        x += 4 * SCALE;
    }
}

}  // namespace

std::string show_time(long frame, int fps)
{
    // Whole seconds, rounded down: frame 8495 at 60 fps gives 141, shown as 2:21.
    long seconds = frame / fps;
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", seconds / 60, seconds % 60);
    return text;
}

void storyboard_add(storyboard &s, const uint32_t *pixels, long frame, int fps)
{
    s.frames.emplace_back(pixels, pixels + SCREEN_PIXELS);
    s.labels.push_back(show_time(frame, fps));
}

std::vector<uint32_t> storyboard_sheet(const storyboard &s, int columns, int &w, int &h)
{
    int count = int(s.frames.size());
    // At least one column, so that an empty storyboard divides by 1 below and gives a blank
    // one-tile sheet.
    int cols = std::max(1, std::min(columns, count));
    // Rounded up: 7 frames in 3 columns need (7 + 2) / 3 = 3 rows.
    int rows = std::max(1, (count + cols - 1) / cols);
    w = GAP + cols * (SCREEN_W + GAP);
    h = GAP + rows * (SCREEN_H + LABEL_H + GAP);
    std::vector<uint32_t> sheet(size_t(w) * h, BACKGROUND);
    for (int i = 0; i < count; i++) {
        int x0 = GAP + (i % cols) * (SCREEN_W + GAP);
        int y0 = GAP + (i / cols) * (SCREEN_H + LABEL_H + GAP);
        for (int y = 0; y < SCREEN_H; y++)
            std::memcpy(&sheet[size_t(y0 + y) * w + x0], &s.frames[i][size_t(y) * SCREEN_W],
                        SCREEN_W * sizeof(uint32_t));
        draw_text(sheet, w, x0 + 2, y0 + SCREEN_H + 3, s.labels[i]);
    }
    return sheet;
}
