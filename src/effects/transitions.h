#pragma once
#include "platform/gfx.h"
void slide(int v, int w, BITMAP *bu, BITMAP *vs);
void slide1(int v, int w, BITMAP *bu, BITMAP *vs);
void slides1(int v, int w, int nombre, BITMAP *bu, BITMAP *vs);
void slides2(int v, int w, int nombre, BITMAP *bu, BITMAP *vs);
