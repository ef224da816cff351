#include "capture/timeline.h"

// A cue that waits for (p, r) first holds at row r + 1 of position p + 1; the
// white flashes of the title and of the ripple are one shown frame each, and
// the strip transition shows 80.
const section_start show_sections[] = {
    {0, 0, 0, "title"},
    {1, 0, 1, "first shot"},
    {1, 8, 1, "second shot"},
    {3, 0, 0, "earth and beams"},
    {8, 1, 0, "still picture"},
    {11, 1, 1, "ripple"},
    {15, 1, 0, "bullet picture"},
    {17, 1, 0, "spiral"},
    {21, 1, 0, "streaks and missile"},
    {29, 1, 0, "first picture"},
    {29, 33, 0, "strips"},
    {29, 33, 80, "torn picture"},
    {36, 53, 0, "second picture"},
    {37, 1, 0, "stretch"},
    {50, 1, 0, "waves"},
    {52, 1, 0, "waves calming"},
    {54, 33, 0, "first relief grows"},
    {57, 1, 0, "first relief flattens"},
    {61, 1, 0, "second relief grows"},
    {70, 1, 0, "second relief flattens"},
    {72, 1, 0, "star field"},
    {75, 1, 0, "fly-away"},
    {86, 1, 0, "code"},
    {87, 1, 0, "code credits"},
    {91, 1, 0, "gfx"},
    {92, 1, 0, "gfx credits"},
    {97, 1, 0, "zik"},
    {98, 1, 0, "zik credit"},
    {101, 1, 0, "two missiles"},
};
const int show_section_count = sizeof show_sections / sizeof show_sections[0];
