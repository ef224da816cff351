// The console the program talks to: its text encoding and its input.
#pragma once

// True when text for the console is to be written in UTF-8 (it is then
// switched to UTF-8 where that needs switching); false for code page 437 bytes.
bool console_uses_utf8();

// True when standard input is a terminal and a key or line waits on it.
bool console_input_waiting();

// The file name that swallows whatever is written into it.
extern const char *const NULL_DEVICE;
