/*
 * Turns the command line into a capture_options, or into one message saying what is wrong with it.
 * parse_options walks the arguments with getopt_long and hands most values to small parsers, which
 * return an empty string on success; the first message that is not empty ends the walk. Checks
 * that involve several options wait until the walk is over, since options may come in any order.
 * Times are turned into frames there too, at the final frame rate, and only then does check_clip
 * compare the two ends of the clip.
 */
#include "capture/options.h"

#include <getopt.h>

#include <charconv>
#include <sstream>

#include "platform/frame_rate.h"

// The frame rate range and the defaults are written out by hand here, so a change to the constants
// or to capture_options needs the same change in this text.
const char usage_text[] = "Usage: plonkavia-capture [OPTION]...\n"
                          "Plays the show on a virtual clock, headless and faster than real time,\n"
                          "and writes what is asked for. With no output option it only measures.\n"
                          "\n"
                          "  -v, --video=FILE        the show with its sound through ffmpeg (container from\n"
                          "                          the file name), 1600x1200 unless --size or --native\n"
                          "      --quality=LEVEL     share (default: H.264 4:4:4, small, no visible loss)\n"
                          "                          or archive (lossless H.264 4:4:4 RGB: the exact frames)\n"
                          "      --size=WxH          1600x1200 (default) or 3200x2400: whole 5x6 or 10x12 pixels\n"
                          "      --native            video at 320x200 with a 5:6 sample aspect ratio\n"
                          "  -w, --wav=FILE          the sound track alone (22,050 Hz, 8-bit stereo)\n"
                          "  -t, --timeline=FILE     CSV, one line a frame: frame,time,position,row,crc32\n"
                          "  -f, --from=WHEN         the video, sound track and timeline begin at WHEN\n"
                          "      --to=WHEN           ... and end just before WHEN (the show still plays from\n"
                          "                          its start, so the frames are those of a whole run)\n"
                          "  -s, --still=WHEN=FILE   one frame as PNG (repeatable)\n"
                          "  -b, --storyboard=FILE   one PNG with a panel for each picture of the show\n"
                          "  -p, --preview=FILE      a short loop of every scene at 320x200: animated WebP\n"
                          "                          or GIF by the file name (.webp, .gif)\n"
                          "      --fps=N             frames a second of the virtual clock, 10 to 120\n"
                          "                          (default 30; 70 is the VGA speed)\n"
                          "  -d, --depth=N           colour depth answered at the prompt (default 32)\n"
                          "  -k, --keys=SCRIPT       scripted keyboard, comma-separated: press=N presses a\n"
                          "                          key at frame N, esc=A-B holds Esc from frame A to B\n"
                          "                          (holding Esc presses a key too)\n"
                          "  -m, --media=DIR         directory holding the show's `data` (default: the\n"
                          "                          current directory if it has one, else the installed media)\n"
                          "  -h, --help              this text\n"
                          "\n"
                          "WHEN is a frame number (0 = the first), a song position and row such as 52:0\n"
                          "(the first frame shown at or after it), or a time M:SS.s such as 2:05.5.\n"
                          "\n"
                          "Examples: plonkavia-capture --video show.mp4 --still 52:0=bump.png\n"
                          "          plonkavia-capture --video bump.mp4 --from 50:0 --to 54:0\n";

namespace {

std::string parse_still(const std::string &arg, still_request &st)
{
    // The first '=' splits the argument, so a file name may hold more of them: "52:0=a=b.png"
    // gives the moment "52:0" and the file "a=b.png".
    size_t eq = arg.find('=');
    // Both sides must have text: "=bump.png" has no moment and "52:0=" has no file.
    if (eq == std::string::npos || eq == 0 || eq + 1 == arg.size())
        return "--still wants WHEN=FILE, got '" + arg + "'";
    st.file = arg.substr(eq + 1);
    return parse_moment(arg.substr(0, eq), st.when);
}

// An output's file name: an empty one is a mistake (a variable left unset),
// not a way to leave the output out.
std::string parse_output(const char *option, const char *arg, std::string &file)
{
    file = arg;
    return file.empty() ? std::string(option) + " wants a file name, got an empty one" : "";
}

std::string parse_size(const std::string &arg, capture_options &o)
{
    // Only these two exact strings pass, so the first character is enough below to tell them
    // apart, and the height comes out whole: 1600 * 3 / 4 = 1200, 3200 * 3 / 4 = 2400.
    if (arg == "1600x1200" || arg == "3200x2400") {
        o.width = arg[0] == '1' ? 1600 : 3200;
        o.height = o.width * 3 / 4;
        return "";
    }
    return "--size wants 1600x1200 or 3200x2400 (whole 5x6 or 10x12 pixels), got '" + arg + "'";
}

std::string parse_quality(const std::string &arg, capture_options &o)
{
    if (arg == "share")
        o.quality = video_quality::share;
    else if (arg == "archive")
        o.quality = video_quality::archive;
    else
        return "--quality wants share or archive, got '" + arg + "'";
    return "";
}

std::string parse_fps(const std::string &arg, capture_options &o)
{
    long fps = 0;
    // The range is tested on the long, before the narrowing to int, so a huge number is refused
    // instead of wrapping into the range.
    if (!parse_count(arg, fps) || fps < MIN_FRAME_RATE || fps > MAX_FRAME_RATE)
        return "--fps wants a whole number of frames a second from " + std::to_string(MIN_FRAME_RATE) + " to " +
               std::to_string(MAX_FRAME_RATE) + ", got '" + arg + "'";
    o.fps = int(fps);
    return "";
}

// A time becomes the frame on screen then: frame f is shown from f/fps s on.
bool before(const moment &a, const moment &b) { return a.pos < b.pos || (a.pos == b.pos && a.row < b.row); }

// What can be known before the run: two moments of the same kind in order.
std::string check_clip(const capture_options &o)
{
    // With one end open there is nothing to compare.
    if (!o.has_from || !o.has_to)
        return "";
    // A negative frame marks a moment still known only by song position and row. Times must have
    // been through time_to_frame by now to count as frames. A clip with one end of each kind
    // passes, because its order shows only during the run.
    bool frames = o.from.frame >= 0 && o.to.frame >= 0, song = o.from.frame < 0 && o.to.frame < 0;
    // The end is exclusive, so equal ends are refused too: 100 to 100 holds no frame, 100 to 101
    // holds one. In song terms 50:0 to 50:8 passes, since the row decides when the positions are
    // equal.
    if ((frames && o.from.frame >= o.to.frame) || (song && !before(o.from, o.to)))
        return "--from " + o.from.text + " is not before --to " + o.to.text + ": the clip would be empty";
    return "";
}

}  // namespace

std::string parse_keys(const std::string &script, offline_keys &keys)
{
    std::stringstream items(script);
    std::string item;
    // An empty script has no items and succeeds, and a comma at the very end adds none, but an
    // empty item between two commas is an error. Items are appended, so a second --keys adds to
    // the first.
    while (std::getline(items, item, ',')) {
        long a = 0, b = 0;
        if (item.rfind("press=", 0) == 0 && parse_count(item.substr(6), a)) {
            keys.presses.push_back(a);
            continue;
        }
        size_t dash = item.find('-');
        // For "esc=300-400" the dash is at index 7: substr(4, 3) is "300" and substr(8) is "400".
        // The test against npos must come before the substr calls that use the dash. A may equal
        // B, which holds Esc for a single frame number.
        if (item.rfind("esc=", 0) == 0 && dash != std::string::npos && parse_count(item.substr(4, dash - 4), a) &&
            parse_count(item.substr(dash + 1), b) && a <= b) {
            keys.esc_held.push_back({a, b});
            continue;
        }
        return "--keys: '" + item + "' is neither press=N nor esc=A-B";
    }
    return "";
}

std::string parse_options(int argc, char **argv, capture_options &o)
{
    // Options without a short letter get values above any character, so they cannot collide with
    // the letters in the switch.
    enum { NATIVE = 1000, TO, QUALITY, SIZE, FPS };
    static const option longs[] = {
        {"video", required_argument, nullptr, 'v'},
        {"quality", required_argument, nullptr, QUALITY},
        {"size", required_argument, nullptr, SIZE},
        {"native", no_argument, nullptr, NATIVE},
        {"wav", required_argument, nullptr, 'w'},
        {"timeline", required_argument, nullptr, 't'},
        {"from", required_argument, nullptr, 'f'},
        {"to", required_argument, nullptr, TO},
        {"still", required_argument, nullptr, 's'},
        {"storyboard", required_argument, nullptr, 'b'},
        {"preview", required_argument, nullptr, 'p'},
        {"fps", required_argument, nullptr, FPS},
        {"depth", required_argument, nullptr, 'd'},
        {"keys", required_argument, nullptr, 'k'},
        {"media", required_argument, nullptr, 'm'},
        {"help", no_argument, nullptr, 'h'},
        {nullptr, 0, nullptr, 0},
    };
    // getopt prints no messages of its own; the ones built here are returned to the caller
    // instead.
    opterr = 0;
    optind = 1;
    // The defaults in capture_options look the same as an explicit "--size=1600x1200" or
    // "--quality=share", so these flags remember that the option was given.
    bool sized = false, qualified = false;
    int c;
    // The leading ':' makes getopt_long return ':' for a missing argument, which sets it apart
    // from the '?' of an unknown option.
    while ((c = getopt_long(argc, argv, ":v:w:t:f:s:b:p:d:k:m:h", longs, nullptr)) != -1) {
        std::string err;
        switch (c) {
        case 'v':
            err = parse_output("--video", optarg, o.video);
            break;
        case QUALITY:
            err = parse_quality(optarg, o);
            qualified = true;
            break;
        case SIZE:
            err = parse_size(optarg, o);
            sized = true;
            break;
        case NATIVE:
            o.native = true;
            break;
        case 'w':
            err = parse_output("--wav", optarg, o.wav);
            break;
        case 't':
            err = parse_output("--timeline", optarg, o.timeline);
            break;
        case 'f':
            o.has_from = true;
            err = parse_moment(optarg, o.from);
            if (!err.empty())
                err = "--from: " + err;
            break;
        case TO:
            o.has_to = true;
            err = parse_moment(optarg, o.to);
            if (!err.empty())
                err = "--to: " + err;
            break;
        case 'b':
            err = parse_output("--storyboard", optarg, o.storyboard);
            break;
        case 'p':
            err = parse_output("--preview", optarg, o.preview);
            break;
        case FPS:
            err = parse_fps(optarg, o);
            break;
        case 'm':
            o.media = optarg;
            break;
        case 'h':
            // The walk goes on after this, so a mistake elsewhere on the line is still returned as
            // an error.
            o.help = true;
            break;
        case 's': {
            still_request st;
            err = parse_still(optarg, st);
            // parse_still's own message already begins with "--still"; one passed on from
            // parse_moment that opens with a quoted value gets the option's name here.
            if (!err.empty() && err[0] == '\'')
                err = "--still: " + err;
            o.stills.push_back(st);
            break;
        }
        case 'd': {
            std::string arg = optarg;
            auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), o.depth);
            // from_chars stops at the first character that does not fit, so the end is checked as
            // well: "24bit" reads 24 but leaves "bit" and is refused.
            if (ec != std::errc() || end != arg.data() + arg.size())
                err = "--depth wants a number such as 16, 24 or 32, got '" + arg + "'";
            break;
        }
        case 'k':
            err = parse_keys(optarg, o.keys);
            break;
        case ':':
            err = std::string("option '") + argv[optind - 1] + "' needs an argument";
            break;
        default:
            err = std::string("unknown option '") + argv[optind - 1] + "'";
            break;
        }
        if (!err.empty())
            return err;
    }
    if (optind < argc)
        return std::string("unexpected argument '") + argv[optind] + "'";
    // Tested after the walk so that --size may stand before --video.
    if ((o.native || sized || qualified) && o.video.empty())
        return std::string(o.native ? "--native" : sized ? "--size" : "--quality") + " goes with --video";
    if (o.native && sized)
        return "--native and --size exclude each other";
    // The rate is final only now: --fps may follow the times it applies to. 2:05.5 is 125.5 s,
    // which is frame 3765 at 30 frames a second and 8785 at 70.
    int fps = o.fps ? o.fps : DEFAULT_FRAME_RATE;
    time_to_frame(o.from, fps);
    time_to_frame(o.to, fps);
    for (still_request &st : o.stills)
        time_to_frame(st.when, fps);
    return check_clip(o);
}
