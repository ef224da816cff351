// The show's command line. With no option the show runs as it always did:
// full screen, the colour depth asked at the prompt, the default frame rate.
#pragma once

#include <optional>
#include <string>

#include "platform/frame_rate.h"
#include "platform/gfx.h"

struct show_options {
    int fps = DEFAULT_FRAME_RATE;  // frames a second
    std::optional<int> depth;      // the prompt's answer; none: ask
    bool windowed = false;
    gfx_renderer renderer = gfx_renderer::automatic;
    std::string timeline;  // file for a line per shown frame; empty: none
    bool help = false, version = false;
};

// Fills `o` from the command line; returns an error message, empty on success.
std::string parse_show_options(int argc, char **argv, show_options &o);

extern const char show_usage_text[];
extern const char show_version_text[];
