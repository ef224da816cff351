// The capture program's command line.
#pragma once

#include <string>
#include <vector>

#include "core/moment.h"
#include "platform/offline.h"

struct still_request {
    moment when;
    std::string file;
};

// How the video is encoded: `share` for an upload, `archive` for a lossless master.
enum class video_quality { share, archive };

struct capture_options {
    std::string video, wav, storyboard, timeline, preview;
    std::vector<still_request> stills;
    bool native = false;
    int depth = 32;
    int fps = 0;  // 0 = the default rate
    bool has_from = false, has_to = false;
    moment from, to;  // the clip: frames from `from` up to, not including, `to`
    video_quality quality = video_quality::share;
    int width = 1600, height = 1200;  // the scaled video
    offline_keys keys;
    std::string media;  // directory holding `data`; empty = the default
    bool help = false;
};

// Fills `o` from the command line; returns an error message, empty on success.
std::string parse_options(int argc, char **argv, capture_options &o);

// Parses a key script such as "press=120,esc=300-400"; empty on success.
std::string parse_keys(const std::string &script, offline_keys &keys);

extern const char usage_text[];
