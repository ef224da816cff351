#pragma once
#include "core/types.h"
void plasma(uchar *ouca);  // the next plasma frame into the 8-bit map ouca, phases in base
