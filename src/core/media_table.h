// The show's 26 pictures, one entry each: the file under data, what the show
// draws from it, the part of it the show reads (so the smallest size it may
// have) and the global it is loaded into. The loader, the media generator
// and the tests all take the names and sizes from here.
#pragma once

#include <cstddef>

struct BITMAP;

struct picture_entry {
    const char *file;  // the name under data
    const char *what;  // what the show draws from it, for messages
    int min_w, min_h;  // the top-left part the show reads
    bool masked;       // drawn with masked_blit: 0xFF00FF is transparent
    BITMAP **global;   // where load_pictures stores it
};

// In loading order: pal ends up holding the palette of the last one.
extern const picture_entry PICTURE_TABLE[];
extern const size_t PICTURE_COUNT;
