// The text console. The show's texts are code-page-437 bytes: written as they
// are, or as the same characters in UTF-8 when the console's locale is UTF-8.
// They are the show's own, in its author's French and spelling ("entrer
// bpp???", "mank le file", "ia pas le file", "nombre vertex de"), and the file
// names in them read data//name with the doubled slash, the paths the show
// opens: all of it is kept byte for byte on purpose, none of it is a slip.
#pragma once

#include <string>
#include <string_view>

void con_write(std::string_view cp437);
void con_printf(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

// The same characters in UTF-8; bytes below 0x80 are ASCII in both and kept.
std::string cp437_to_utf8(std::string_view cp437);

// Whether standard output's locale (LC_ALL, LC_CTYPE or LANG) is UTF-8.
bool console_is_utf8();
