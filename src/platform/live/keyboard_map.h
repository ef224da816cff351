// SDL scancodes (USB usage codes) to the PC set-1 scancodes that key[] is
// indexed by. Extended keys take the code that follows their 0xE0 prefix.
#pragma once

int set1_scancode(int sdl_scancode);  // 0 when the key has no set-1 code
bool set1_is_modifier(int set1);      // shifts, controls, alts, locks, logo keys
