#pragma once
#include "platform/gfx.h"
void spi(BITMAP *bu, BITMAP *vs, float cosi, float sini);  // bu twisted into vs ("spiral"); mask outside
