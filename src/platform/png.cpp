#include "platform/png.h"

#include <SDL.h>
#include <SDL_image.h>

bool save_png(const char *filename, const uint32_t *pixels, int w, int h)
{
    SDL_Surface *s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t *>(pixels), w, h, 32, w * 4, SDL_PIXELFORMAT_RGB888);
    if (!s)
        return false;
    bool ok = IMG_SavePNG(s, filename) == 0;
    SDL_FreeSurface(s);
    return ok;
}
