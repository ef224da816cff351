#include "platform/os/console.h"

#include <conio.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

const char *const NULL_DEVICE = "NUL";

// A console is switched to UTF-8 when it takes it; output into a file or a
// pipe is UTF-8 as on other systems.
bool console_uses_utf8()
{
    DWORD mode;
    if (!GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode))
        return true;
    return SetConsoleOutputCP(CP_UTF8) != 0;
}

bool console_input_waiting() { return _isatty(_fileno(stdin)) && _kbhit(); }
