// The page's link to a moment (?t=WHEN, WHEN as the capture's --from): the
// show starts at the first frame at or after it. The page also asks here
// whether the options in its address are good before it offers to start.
#include "core/moment.h"
#include "core/music.h"
#include "core/show_options.h"
#include "platform/frame_rate.h"
#include "platform/web/web.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

namespace {

moment target;
bool seeking = false;
std::string message;

// About how far the show is on its way to the moment, 0 to 1: by frames, or
// by song positions for a position and row.
double seek_fraction(long frame)
{
    time_to_frame(target, frame_rate());
    double done = 0;
    if (target.frame > 0)
        done = double(frame) / double(target.frame);
    else if (target.frame < 0 && (target.pos > 0 || target.row > 0))
        done = (mp_sngpos + mp_patpos / 64.0) / (target.pos + target.row / 64.0);
    return std::clamp(done, 0.0, 1.0);
}

}  // namespace

bool web_seeking() { return seeking; }

bool web_moment_arrives(long frame)
{
    time_to_frame(target, frame_rate());
    if (!seeking || !moment_reached(target, frame, mp_sngpos, mp_patpos))
        return false;
    seeking = false;
    return true;
}

extern "C" {

// What is wrong with the page's option `name` set to `value`, checked as the
// show checks its command line; empty when nothing is.
EMSCRIPTEN_KEEPALIVE const char *web_option_problem(const char *name, const char *value)
{
    std::string option = name;
    if (option == "t") {
        moment m;
        message = parse_moment(value, m);
    } else if (option == "fps") {
        std::string argument = std::string("--fps=") + value;
        char program[] = "plonkavia";
        char *argv[] = {program, argument.data(), nullptr};
        show_options o;
        message = parse_show_options(2, argv, o);
    } else {
        message = "unknown option";
    }
    return message.c_str();
}

// Sets the moment the show is to start at; false (and no moment) when WHEN is not one.
EMSCRIPTEN_KEEPALIVE int web_start_at(const char *when)
{
    seeking = parse_moment(when, target).empty();
    return seeking;
}

EMSCRIPTEN_KEEPALIVE int web_is_seeking() { return seeking; }

EMSCRIPTEN_KEEPALIVE double web_seek_progress() { return seek_fraction(web_frame() - 1); }
}
