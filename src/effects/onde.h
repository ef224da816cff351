#pragma once
#include "core/types.h"
// "onde" is French for wave. Each centre is given as (row, column).
void initonde(uint *dist1, uint *dist2, int x1, int y1, int x2, int y2);  // the two distance tables
void onde(uint *dist1, uint *dist2, int k, char h, uchar *dest);          // the height map at phase k, height h
