#include "scenes/frame.h"

void white_flash(int retraces)
{
    if (!key[KEY_ESC])
        vsync();
    clear_to_color(screen, WHITE_32);
    for (int n = 0; n < retraces; n++)
        if (!key[KEY_ESC])
            vsync();
}
