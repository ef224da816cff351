// The standard VGA default palette (the 256 colours of mode 13h at power-on):
// how 8-bit pixels read as colours and which entry stands for a colour.
#pragma once

#include <cstdint>

struct RGB;

const RGB *vga_default_palette();  // channels 0..63
// n entries as 0x00RRGGBB (a row of an 8-bit bitmap).
void vga_entries_to_rgb32(const unsigned char *entries, uint32_t *dst, int n);
// The closest entry at the DAC's 6 bits a channel, lowest index on ties.
uint8_t vga_nearest_entry(uint32_t rgb32);
