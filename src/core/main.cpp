/*
 * Turns the command line into settings, runs the show once and passes its result on as the exit
 * status. A bad option, or a request for help or the version, ends the run before any setting is
 * made. The frame rate, window mode and renderer are set before demo_main starts, and an optional
 * timeline is opened before it and closed after it.
 */
#include <cstdio>

#include "core/demo.h"
#include "core/show_options.h"
#include "platform/frame_rate.h"
#include "platform/gfx.h"

// The timeline is a file of the desktop program's; the web page writes none.
#ifdef __EMSCRIPTEN__
static bool shown_timeline_open(const std::string &, std::string &err)
{
    err = "--timeline: the page writes no files";
    return false;
}
static bool shown_timeline_close(std::string &) { return true; }
#else
#include "capture/shown_timeline.h"
#endif

namespace {
constexpr int EXIT_USAGE = 2;
}  // namespace

int main(int argc, char **argv)
{
    show_options o;
    std::string err = parse_show_options(argc, argv, o);
    if (!err.empty()) {
        std::fprintf(stderr, "plonkavia: %s\nTry 'plonkavia --help'.\n", err.c_str());
        return EXIT_USAGE;
    }
    if (o.help || o.version) {
        std::fputs(o.help ? show_usage_text : show_version_text, stdout);
        return 0;
    }
    set_frame_rate(o.fps);
    set_gfx_windowed(o.windowed);
    set_gfx_renderer(o.renderer);
    if (!o.timeline.empty() && !shown_timeline_open(o.timeline, err)) {
        std::fprintf(stderr, "plonkavia: %s\n", err.c_str());
        return 1;
    }
    int status = demo_main(o.depth);
    // A failed close replaces the show's own status with 1, so a run that returned 0 still reports
    // the error.
    if (!o.timeline.empty() && !shown_timeline_close(err)) {
        std::fprintf(stderr, "plonkavia: %s\n", err.c_str());
        return 1;
    }
    return status;
}
