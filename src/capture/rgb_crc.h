// The CRC-32 (zlib's polynomial) of rows of 32-bit pixels read as 0x00RRGGBB
// little-endian words: the top byte of every pixel counts as 0, so a 32-bit
// screen, whose top bytes may be set, is read in place without a masked copy.
#pragma once

#include <cstddef>
#include <cstdint>

// Continues `crc` (0 to begin, as zlib's crc32) over `count` rows of `width`
// pixels, the first at `rows` and each `pitch` bytes after the one before;
// the rows are taken one after the other, as if they were one run of bytes.
uint32_t rgb_crc32(uint32_t crc, const void *rows, ptrdiff_t pitch, int width, int count);

// The same on the path every machine has (the one above where the CPU has no
// carry-less multiply on 256-bit vectors, or the width is no multiple of 16).
uint32_t rgb_crc32_portable(uint32_t crc, const void *rows, ptrdiff_t pitch, int width, int count);
