#include "capture/sections.h"

// A cue that waits for (p, r) first holds at row r + 1 of position p + 1; the
// white flashes of the title and of the ripple are one shown frame each, and
// the strip transition shows 80. The preview takes a few seconds of each of
// the ten scenes (the title from its first shot).
const section_start show_sections[] = {
    {0, 0, 0, "title", false},
    {1, 0, 1, "first shot", true},
    {1, 8, 1, "second shot", false},
    {3, 0, 0, "earth and beams", true},
    {8, 1, 0, "still picture", false},
    {11, 1, 1, "ripple", true},
    {15, 1, 0, "bullet picture", false},
    {17, 1, 0, "spiral", true},
    {21, 1, 0, "streaks and missile", true},
    {29, 1, 0, "first picture", false},
    {29, 33, 0, "strips", true},
    {29, 33, 80, "torn picture", false},
    {36, 53, 0, "second picture", false},
    {37, 1, 0, "stretch", false},
    {50, 1, 0, "waves", true},
    {52, 1, 0, "waves calming", false},
    {54, 33, 0, "first relief grows", false},
    {57, 1, 0, "first relief flattens", false},
    {61, 1, 0, "second relief grows", false},
    {70, 1, 0, "second relief flattens", false},
    {72, 1, 0, "star field", true},
    {75, 1, 0, "fly-away", false},
    {86, 1, 0, "code", false},
    {87, 1, 0, "code credits", true},
    {91, 1, 0, "gfx", false},
    {92, 1, 0, "gfx credits", false},
    {97, 1, 0, "zik", false},
    {98, 1, 0, "zik credit", false},
    {101, 1, 0, "two missiles", true},
};
const int show_section_count = sizeof show_sections / sizeof show_sections[0];
