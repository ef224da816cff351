/*
 * Reads the command line with getopt_long into a fresh show_options, and holds the usage and
 * version texts. The first fault ends the parse with a message, and o may by then be partly
 * filled, so it is meaningful only when the returned text is empty. A repeated option takes its
 * last value. Help and version merely set flags, so the options after them are still checked.
 */
#include "core/show_options.h"

#include <getopt.h>

#include <charconv>

// The frame rate limits are written out here and in the --fps error, so a change to the constants
// must be repeated in both.
const char show_usage_text[] = "Usage: plonkavia [OPTION]...\n"
                               "Plays the show: a window or the full screen, the music on the sound device.\n"
                               "\n"
                               "      --fps=N       frames a second, 10 to 120 (default 30)\n"
                               "      --depth=N     colour depth of the screen, one of 8, 15, 16, 24, 32;\n"
                               "                    answers the question asked at start, which is then not asked\n"
                               "      --window      in a window (resizable; the picture keeps its 4:3 shape)\n"
                               "      --fullscreen  on the whole screen (the default)\n"
                               "      --renderer=R  how the window is drawn: auto (the default: in software\n"
                               "                    where OpenGL is itself drawn in software),\n"
                               "                    accelerated (OpenGL) or software\n"
                               "      --timeline=FILE  CSV, one line a frame shown:\n"
                               "                    frame,time,position,row,crc32 (time: monotonic clock, s)\n"
                               "      --help        this text\n"
                               "      --version     the program's version\n"
                               "\n"
                               "Keys of the viewer: Alt+Enter or F11 switch between window and full screen,\n"
                               "P pauses and resumes. Esc held hurries the show to its end.\n";

// PLK_VERSION has to be a string literal, since it is joined to its neighbours at compile time.
const char show_version_text[] = "plonkavia " PLK_VERSION "\n";

namespace {

// A whole decimal number and nothing else.
bool parse_int(const char *text, int &value)
{
    std::string s = text;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The end test refuses 30x; an overflowing number fails through ec. Negative numbers pass, so
    // the range is left to the caller.
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

// The depths the screen can take, as at the prompt.
bool screen_depth(int depth) { return depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32; }

bool renderer_named(const std::string &name, gfx_renderer &renderer)
{
    if (name == "auto")
        renderer = gfx_renderer::automatic;
    else if (name == "accelerated")
        renderer = gfx_renderer::accelerated;
    else if (name == "software")
        renderer = gfx_renderer::software;
    else
        return false;
    return true;
}

}  // namespace

std::string parse_show_options(int argc, char **argv, show_options &o)
{
    // Starting at 1000 keeps the codes clear of the characters getopt_long itself returns, ':' and
    // '?'.
    enum { FPS = 1000, DEPTH, WINDOW, FULLSCREEN, RENDERER, TIMELINE, HELP, VERSION };
    static const option longs[] = {
        {"fps", required_argument, nullptr, FPS},
        {"depth", required_argument, nullptr, DEPTH},
        {"window", no_argument, nullptr, WINDOW},
        {"fullscreen", no_argument, nullptr, FULLSCREEN},
        {"renderer", required_argument, nullptr, RENDERER},
        {"timeline", required_argument, nullptr, TIMELINE},
        {"help", no_argument, nullptr, HELP},
        {"version", no_argument, nullptr, VERSION},
        {nullptr, 0, nullptr, 0},
    };
    o = show_options{};
    // Silences getopt's own messages, as errors go back to the caller as text.
    opterr = 0;
    optind = 1;
    int c, depth = 0;
    // There are no short options; the leading colon makes a missing argument come back as ':'
    // instead of '?'.
    while ((c = getopt_long(argc, argv, ":", longs, nullptr)) != -1) {
        switch (c) {
        case FPS:
            if (!parse_int(optarg, o.fps) || o.fps < MIN_FRAME_RATE || o.fps > MAX_FRAME_RATE)
                return std::string("--fps wants a whole number from 10 to 120, got '") + optarg + "'";
            break;
        case DEPTH:
            // Parsed into a local first, so that o.depth stays empty unless the value is valid.
            if (!parse_int(optarg, depth) || !screen_depth(depth))
                return std::string("--depth wants one of 8, 15, 16, 24, 32, got '") + optarg + "'";
            o.depth = depth;
            break;
        case WINDOW:
        case FULLSCREEN:
            // Both options set the one flag, so --window --fullscreen ends on the full screen.
            o.windowed = c == WINDOW;
            break;
        case RENDERER:
            if (!renderer_named(optarg, o.renderer))
                return std::string("--renderer wants auto, accelerated or software, got '") + optarg + "'";
            break;
        case TIMELINE:
            // An empty name, as in --timeline=, would otherwise be taken for no timeline at all.
            if (!*optarg)
                return "--timeline wants a file name";
            o.timeline = optarg;
            break;
        case HELP:
            o.help = true;
            break;
        case VERSION:
            o.version = true;
            break;
        case ':':
            return std::string("option '") + argv[optind - 1] + "' needs an argument";
        default:
            return std::string("unknown option '") + argv[optind - 1] + "'";
        }
    }
    // Words that are not options remain from optind on when the loop ends; the first of them is
    // reported.
    if (optind < argc)
        return std::string("unexpected argument '") + argv[optind] + "'";
    return "";
}
