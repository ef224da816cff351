// An owned bitmap for the tests: destroyed with destroy_bitmap when it goes.
#pragma once

#include <memory>

#include "platform/gfx.h"

struct bitmap_deleter {
    void operator()(BITMAP *b) const { destroy_bitmap(b); }
};
using bitmap_ptr = std::unique_ptr<BITMAP, bitmap_deleter>;
