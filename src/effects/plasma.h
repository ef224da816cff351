#pragma once
#include "core/types.h"
void plasma(uchar *ouca);
