// The show's picture: 320x200 pixels. Screen maps hold one element per pixel,
// row after row from the top, element SCREEN_W * y + x for column x, row y.
#pragma once

constexpr int SCREEN_W = 320, SCREEN_H = 200;
constexpr int SCREEN_PIXELS = SCREEN_W * SCREEN_H;
constexpr int CENTRE_X = SCREEN_W / 2, CENTRE_Y = SCREEN_H / 2;  // (160, 100)
constexpr int LAST_COLUMN = SCREEN_W - 1, LAST_ROW = SCREEN_H - 1;
