#pragma once
#include "platform/gfx.h"
void blur(BITMAP *buffer);  // each inner pixel the mean of its four neighbours, in place
