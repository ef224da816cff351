// The show's short integer names.
#pragma once

#include <cstdint>

typedef unsigned char uchar;
typedef unsigned int uint;  // 32 bits on every platform we build for
static_assert(sizeof(uint) == 4, "uint must be 32 bits");
