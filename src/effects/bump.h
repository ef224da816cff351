#pragma once
#include "core/types.h"
void bump(uchar *s, uchar *dest, int i, int j);  // height map s lit from (i, j) into the 8-bit dest
void increase(uchar *img, uchar *bu, char v);    // the map bu grows by v towards the picture img
void decrease(uchar *img, uchar *bu, char v);    // the map bu rises by v to flat (img unused)
