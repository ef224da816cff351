#pragma once
#include "platform/gfx.h"
void de(BITMAP *src, BITMAP *dest, int fac, int t);
void de2(BITMAP *src, BITMAP *dest, int fac, int t);
