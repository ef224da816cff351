/*
 * Builds and shows full-screen pictures for the scenes, without recopying one already on screen.
 */
#include "scenes/frame.h"

owned_bitmap masked_over(BITMAP *under, BITMAP *over)
{
    owned_bitmap made(create_bitmap(SCREEN_W, SCREEN_H));
    if (under)
        blit_whole(under, made.get());
    else
        clear(made.get());
    masked_blit_whole(over, made.get());
    return made;
}

void still_frame(BITMAP *picture, BITMAP *through, BITMAP *&on_screen)
{
    // Compares pointers, not pixels, so a picture redrawn in place is not copied again.
    if (picture == on_screen) {
        show_screen();
        return;
    }
    if (through) {
        blit_whole(picture, through);
        blit_whole(through, screen);
    } else {
        blit_whole(picture, screen);
    }
    on_screen = picture;
}

void white_flash(int retraces)
{
    if (!key[KEY_ESC])
        vsync();
    clear_to_color(screen, WHITE_32);
    // Esc is read anew each turn, so holding it from midway drops the remaining waits.
    for (int n = 0; n < retraces; n++)
        if (!key[KEY_ESC])
            vsync();
}
