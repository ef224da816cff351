#pragma once
#include "core/types.h"
void bump(uchar *s, uchar *dest, int i, int j);
void increase(uchar *img, uchar *bu, char v);
void decrease(uchar *img, uchar *bu, char v);
