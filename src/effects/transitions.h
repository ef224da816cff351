#pragma once
#include "platform/gfx.h"
// v and w are the column and row shifts; bu is the picture, vs the frame.
void slide(int v, int w, BITMAP *bu, BITMAP *vs);                // one step: odd strips left or up, even right or down
void slide1(int v, int w, BITMAP *bu, BITMAP *vs);               // one step the other way round
void slides1(int v, int w, int nombre, BITMAP *bu, BITMAP *vs);  // "nombre" (number) pairs slide1, slide, shown
void slides2(int v, int w, int nombre, BITMAP *bu, BITMAP *vs);  // the same pairs as slide, slide1
