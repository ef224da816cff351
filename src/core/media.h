// Loading the media under data: the raw files, the working bitmaps and the
// pictures. Each step that meets a file it cannot read prints
// "mank le file <name> !!" and ends the process with status 1.
#pragma once

#include <cstddef>

#include "core/screen.h"
#include "core/types.h"

constexpr const char *DATA_DIR = "data//";  // every media file's name begins so
constexpr long RAW_PICTURE_OFFSET = 778;    // ColoRIX header and palette, skipped
constexpr size_t PAL_IND_ENTRIES = 256;

// Reads up to `count` bytes from `offset` of a binary file into dest; what the
// file does not hold is left as it was. The number of bytes read, or -1 when
// the file cannot be opened or is not a regular file.
long read_raw(const char *name, long offset, uchar *dest, size_t count);

void load_help();            // data//help.sci, stored negated
void load_pal_ind();         // data//blood
void load_head();            // data//head.sci
void create_work_bitmaps();  // buffer, buf3d, buffe2
// The 26 pictures of the media table, in order, through pal; one smaller than
// the part the show reads of it prints "bad picture NAME: ..." and exits with 1.
void load_pictures();

[[noreturn]] void missing_file(const char *name);
