// The standard VGA default palette (the 256 colours of mode 13h at power-on):
// how 8-bit pixels read as colours and which entry stands for a colour.
#pragma once

#include <cstdint>

struct RGB;

const RGB *vga_default_palette();     // channels 0..63
uint32_t vga_entry_rgb32(int index);  // entry as 0x00RRGGBB
// The closest entry at the DAC's 6 bits a channel, lowest index on ties.
uint8_t vga_nearest_entry(uint32_t rgb32);
