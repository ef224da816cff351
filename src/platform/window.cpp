// The window the program asks for before set_gfx_mode, kept for the backend
// that opens one.
#include "backend.h"
#include "gfx.h"

#include <cstddef>

namespace {
window_request request;
}  // namespace

const window_request &requested_window() { return request; }

void set_window_icon(const BITMAP *picture)
{
    request.icon.assign(std::size_t(picture->w) * picture->h, 0);
    bitmap_to_rgb32(picture, request.icon.data());
    request.icon_w = picture->w;
    request.icon_h = picture->h;
}

void set_gfx_windowed(bool windowed) { request.windowed = windowed; }

void set_gfx_renderer(gfx_renderer renderer) { request.renderer = renderer; }

void set_gfx_present_hook(void (*hook)(int64_t)) { request.present_hook = hook; }
