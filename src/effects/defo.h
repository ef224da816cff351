#pragma once
#include "platform/gfx.h"
// "de" for deformation: fac is the amplitude, t the wave's phase.
void de(BITMAP *src, BITMAP *dest, int fac, int t);   // shears: rows slide sideways, columns up and down
void de2(BITMAP *src, BITMAP *dest, int fac, int t);  // stretches and squeezes bands; fac in hundredths
