#pragma once
#include "core/types.h"
void initonde(uint *dist1, uint *dist2, int x1, int y1, int x2, int y2);
void onde(uint *dist1, uint *dist2, int k, char h, uchar *dest);
