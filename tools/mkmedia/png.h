// A PNG writer without a compressor: stored deflate blocks in a zlib stream,
// 8-bit RGB. Enough for contact sheets that people and viewers look at.
#pragma once

#include <cstdint>
#include <vector>

#include "picture.h"

std::vector<uint8_t> encode_png(const picture &p);
