// The start-up tables' formulas written out a second time, apart from the code
// that builds them: the tests check every entry against these, and the effect
// tests take their expectations from here rather than from the tables.
#pragma once

#include <cmath>

namespace table_formula {

constexpr double PI = 3.14159265358979323846;

// cosinus and sinus: one turn in 256 steps of pi/128, the step rounded to a float.
inline float cosinus_at(int i) { return float(std::cos(double(float(PI / 128)) * i)); }
inline float sinus_at(int i) { return float(std::sin(double(float(PI / 128)) * i)); }

// dist: the distance of pixel (x, y) from the screen centre (160, 100).
inline float dist_at(int x, int y) { return float(std::sqrt(double((x - 160) * (x - 160) + (y - 100) * (y - 100)))); }

// trajx, trajy: the light's figure-of-eight, with 3.14157 standing for pi.
inline int trajx_at(int i) { return int(std::cos(i * 3.14157 / 256) * 120 + 160); }
inline int trajy_at(int i) { return int(std::sin(i * 3.14157 / 128) * 80 + 100); }

// costab (scale 32) and spacecostab (scale 31): entry i is the whole degree
// 359 * i / 255, its cosine lifted to 0..2 and scaled, then truncated.
inline int plasma_cosine(int i, int scale)
{
    int degrees = 359 * i / 255;
    return int((std::cos(degrees * PI / 180) + 1) * scale);
}
inline int costab_at(int i) { return plasma_cosine(i, 32); }
inline int spacecostab_at(int i) { return plasma_cosine(i, 31); }

// onde1, onde2: ten steps per whole pixel of distance from a centre given as
// (row, column): (50, 50) and (150, 70).
inline unsigned wave_steps(int row, int column, int centre_row, int centre_column)
{
    int dr = row - centre_row, dc = column - centre_column;
    return 10 * unsigned(std::sqrt(double(dr * dr + dc * dc)));
}

}  // namespace table_formula
