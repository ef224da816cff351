// PCX pictures read from memory, for callers that hold the bytes already (the
// fuzz target); load_pcx reads a file the same way.
#pragma once

#include <cstddef>

struct BITMAP;
struct RGB;

BITMAP *load_pcx_memory(const void *data, size_t size, RGB *pal);  // null on failure
