#include "capture/sections.h"

// A cue that waits for (p, r) first holds at row r + 1 of position p + 1; the
// white flashes of the title and of the ripple are one shown frame each, and
// the strip transition shows 80.
//
// The storyboard has one panel for each picture a viewer would tell apart, taken
// where the section's effect is well under way (the ripple, the stretch and the
// reliefs have grown, the stars have left their trails); a section that starts
// as the one before it ends, or looks like it, has none (the title is the
// panel with both shots; the strips slide the picture over itself). The preview takes a
// clip of every scene where its effect is at its best: the earth as the beams
// flicker, the ripple and the stretch when deep, the reliefs when risen, the
// stars far away with their streaks.
const section_start show_sections[] = {
    {0, 0, 0, "title", LEFT_OUT, LEFT_OUT},
    {1, 0, 1, "first shot", LEFT_OUT, 0},
    {1, 8, 1, "second shot", 0, LEFT_OUT},
    {3, 0, 0, "earth and beams", 12, 16},
    {8, 1, 0, "still picture", 1, LEFT_OUT},
    {11, 1, 1, "ripple", 5, 4},
    {15, 1, 0, "bullet picture", 1, LEFT_OUT},
    {17, 1, 0, "spiral", 0.5, 0},
    {21, 1, 0, "streaks and missile", 6, 6},
    {29, 1, 0, "first picture", 1, LEFT_OUT},
    {29, 33, 0, "strips", LEFT_OUT, LEFT_OUT},
    {29, 33, 80, "torn picture", LEFT_OUT, LEFT_OUT},
    {36, 53, 0, "second picture", LEFT_OUT, LEFT_OUT},
    {37, 1, 0, "stretch", 12, 14},
    {50, 1, 0, "waves", 3, 2},
    {52, 1, 0, "waves calming", LEFT_OUT, LEFT_OUT},
    {54, 33, 0, "first relief grows", 2, 1},
    {57, 1, 0, "first relief flattens", LEFT_OUT, LEFT_OUT},
    {61, 1, 0, "second relief grows", 14, 12},
    {70, 1, 0, "second relief flattens", LEFT_OUT, LEFT_OUT},
    {72, 1, 0, "star field", 4, LEFT_OUT},
    {75, 1, 0, "fly-away", 6, 8},
    {86, 1, 0, "code", LEFT_OUT, LEFT_OUT},
    {87, 1, 0, "code credits", 1, 1},
    {91, 1, 0, "gfx", LEFT_OUT, LEFT_OUT},
    {92, 1, 0, "gfx credits", 1, LEFT_OUT},
    {97, 1, 0, "zik", LEFT_OUT, LEFT_OUT},
    {98, 1, 0, "zik credit", 1, LEFT_OUT},
    {101, 1, 0, "two missiles", 3, 2},
};
const int show_section_count = sizeof show_sections / sizeof show_sections[0];
