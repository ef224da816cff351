// The frame the effects work on: 320x200 pixels, and the screen maps of the
// same size (element 320 * y + x for column x, row y).
#pragma once

constexpr int FRAME_W = 320;
constexpr int FRAME_H = 200;
constexpr int FRAME_PIXELS = FRAME_W * FRAME_H;
