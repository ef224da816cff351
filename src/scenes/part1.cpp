// The title scene: the title picture, shot twice on music cues. Each shot is a
// white flash of the screen, then a shot sprite stamped on the picture for good.
#include "core/demo.h"
#include "scenes/frame.h"
#include "scenes/picture_parts.h"
#include "scenes/scenes.h"

namespace {

constexpr int FLASH_HOLD_RETRACES = 2;

void shot(int x, int y)
{
    white_flash(FLASH_HOLD_RETRACES);
    masked_blit(sprite_shoot, buffer, 0, 0, x, y, SHOT_SIZE, SHOT_SIZE);
    blit_whole(buffer, screen);
}

}  // namespace

void part1()
{
    clear(buffer);
    blit_whole(pix1, buffer);
    blit_whole(buffer, screen);
    wait_zik(1, 1);
    shot(210, 10);
    wait_zik(1, 8);
    shot(100, 100);
    wait_zik(2, 0);
}
