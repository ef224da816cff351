#include "scenes/cues.h"

// From the driver's waits and each scene's section loops (part1 ... part9);
// a scene that waits for a new cue adds it here.
const song_cue SHOW_CUES[] = {
    {1, 1},   {1, 8},  {2, 0},  {3, 0},  {7, 0},   {10, 0}, {14, 0},  {16, 0},  {20, 0}, {28, 0},
    {28, 32}, {36, 0}, {49, 0}, {51, 0}, {53, 32}, {56, 0}, {60, 0},  {69, 0},  {71, 0}, {74, 0},
    {85, 0},  {86, 0}, {90, 0}, {91, 0}, {96, 0},  {97, 0}, {100, 0}, {103, 0},
};
const int SHOW_CUE_COUNT = sizeof SHOW_CUES / sizeof SHOW_CUES[0];
