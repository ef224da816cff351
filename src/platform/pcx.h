// PCX pictures: load_pcx reads a file, load_pcx_memory bytes a caller holds.
// Both check the picture as it decodes (the pixel data whole, no run of
// length 0, the palette where the pixel data end) before SDL_image decodes it.
#pragma once

#include <cstddef>
#include <string>

struct BITMAP;
struct RGB;

BITMAP *load_pcx_memory(const void *data, size_t size, RGB *pal);  // null on failure

// As load_pcx, saying why: null with `fault` empty for a file that is missing
// or cannot be read, null with `fault` set for one that is no picture the show
// takes (a damaged one, one larger than its header's dimensions allow).
BITMAP *load_pcx_file(const char *filename, RGB *pal, std::string &fault);
