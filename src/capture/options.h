// The capture program's command line.
#pragma once

#include <string>
#include <vector>

#include "platform/offline.h"

// One still: the frame at virtual frame `frame`, or (when frame < 0) the first
// frame at or after song position `pos`, row `row`.
struct still_request {
    long frame = -1;
    int pos = 0, row = 0;
    std::string file;
};

struct capture_options {
    std::string video, wav, storyboard;
    std::vector<still_request> stills;
    bool native = false;
    int depth = 32;
    offline_keys keys;
    std::string media;  // directory holding `data`; empty = the default
    bool help = false;
};

// Fills `o` from the command line; returns an error message, empty on success.
std::string parse_options(int argc, char **argv, capture_options &o);

// Parses a key script such as "press=120,esc=300-400"; empty on success.
std::string parse_keys(const std::string &script, offline_keys &keys);

extern const char usage_text[];
