// The title scene: the title picture, shot twice on music cues. Each shot is a
// white flash of the screen, then a shot sprite stamped on the picture for good.
#include "core/demo.h"
#include "core/media.h"
#include "core/music.h"
#include "scenes/scenes.h"

namespace {

constexpr int WHITE = 0xFFFFFF;
constexpr int ESC = 1;
constexpr int SHOT_SIZE = 90;           // the sprite's top-left 90x90 pixels
constexpr int FLASH_HOLD_RETRACES = 2;

// Each retrace wait is skipped while Esc is held, read afresh every time.
void wait_retrace_unless_esc()
{
    if (!key[ESC])
        vsync();
}

void white_flash()
{
    wait_retrace_unless_esc();
    clear_to_color(screen, WHITE);
    for (int i = 0; i < FLASH_HOLD_RETRACES; ++i)
        wait_retrace_unless_esc();
}

void show_buffer()
{
    blit(buffer, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
}

void shot(int x, int y)
{
    white_flash();
    masked_blit(sprite_shoot, buffer, 0, 0, x, y, SHOT_SIZE, SHOT_SIZE);
    show_buffer();
}

}  // namespace

void part1()
{
    clear(buffer);
    blit(pix1, buffer, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    show_buffer();
    wait_zik(1, 1);
    shot(210, 10);
    wait_zik(1, 8);
    shot(100, 100);
    wait_zik(2, 0);
}
