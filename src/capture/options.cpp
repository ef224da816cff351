#include "capture/options.h"

#include <getopt.h>

#include <charconv>
#include <sstream>

const char usage_text[] = "Usage: plonkavia-capture [OPTION]...\n"
                          "Plays the show on a virtual clock, headless and faster than real time,\n"
                          "and writes what is asked for. With no output option it only measures.\n"
                          "\n"
                          "  -v, --video=FILE        the show with its sound, at the frame rate, through\n"
                          "                          ffmpeg (container from the file name), 1600x1200\n"
                          "      --native            video at 320x200 with a 5:6 sample aspect ratio\n"
                          "  -w, --wav=FILE          the sound track alone (22,050 Hz, 8-bit stereo)\n"
                          "  -s, --still=WHEN=FILE   one frame as PNG; WHEN is a frame number (0 = the\n"
                          "                          first) or a song position and row such as 52:0:\n"
                          "                          the frame on screen then (repeatable)\n"
                          "  -b, --storyboard=FILE   one PNG with the first frame of every scene section\n"
                          "  -d, --depth=N           colour depth answered at the prompt (default 32)\n"
                          "  -k, --keys=SCRIPT       scripted keyboard, comma-separated: press=N presses a\n"
                          "                          key at frame N, esc=A-B holds Esc from frame A to B\n"
                          "                          (holding Esc presses a key too)\n"
                          "  -m, --media=DIR         directory holding the show's `data` (default: the\n"
                          "                          current directory if it has one, else the installed media)\n"
                          "  -h, --help              this text\n"
                          "\n"
                          "Example: plonkavia-capture --video show.mp4 --still 52:0=bump.png\n";

namespace {

bool parse_long(const std::string &s, long &v)
{
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() && v >= 0;
}

std::string parse_still(const std::string &arg, still_request &st)
{
    size_t eq = arg.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == arg.size())
        return "--still wants WHEN=FILE, got '" + arg + "'";
    std::string when = arg.substr(0, eq);
    st.file = arg.substr(eq + 1);
    size_t colon = when.find(':');
    long a = 0, b = 0;
    if (colon == std::string::npos) {
        if (!parse_long(when, st.frame))
            return "--still: '" + when + "' is neither a frame number nor POS:ROW";
        return "";
    }
    if (!parse_long(when.substr(0, colon), a) || !parse_long(when.substr(colon + 1), b) || a > 255 || b > 255)
        return "--still: '" + when + "' is not a song position and row such as 52:0";
    st.pos = int(a);
    st.row = int(b);
    return "";
}

}  // namespace

std::string parse_keys(const std::string &script, offline_keys &keys)
{
    std::stringstream items(script);
    std::string item;
    while (std::getline(items, item, ',')) {
        long a = 0, b = 0;
        if (item.rfind("press=", 0) == 0 && parse_long(item.substr(6), a)) {
            keys.presses.push_back(a);
            continue;
        }
        size_t dash = item.find('-');
        if (item.rfind("esc=", 0) == 0 && dash != std::string::npos && parse_long(item.substr(4, dash - 4), a) &&
            parse_long(item.substr(dash + 1), b) && a <= b) {
            keys.esc_held.push_back({a, b});
            continue;
        }
        return "--keys: '" + item + "' is neither press=N nor esc=A-B";
    }
    return "";
}

std::string parse_options(int argc, char **argv, capture_options &o)
{
    enum { NATIVE = 1000 };
    static const option longs[] = {
        {"video", required_argument, nullptr, 'v'},
        {"native", no_argument, nullptr, NATIVE},
        {"wav", required_argument, nullptr, 'w'},
        {"still", required_argument, nullptr, 's'},
        {"storyboard", required_argument, nullptr, 'b'},
        {"depth", required_argument, nullptr, 'd'},
        {"keys", required_argument, nullptr, 'k'},
        {"media", required_argument, nullptr, 'm'},
        {"help", no_argument, nullptr, 'h'},
        {nullptr, 0, nullptr, 0},
    };
    opterr = 0;
    optind = 1;
    int c;
    while ((c = getopt_long(argc, argv, ":v:w:s:b:d:k:m:h", longs, nullptr)) != -1) {
        std::string err;
        switch (c) {
        case 'v':
            o.video = optarg;
            break;
        case NATIVE:
            o.native = true;
            break;
        case 'w':
            o.wav = optarg;
            break;
        case 'b':
            o.storyboard = optarg;
            break;
        case 'm':
            o.media = optarg;
            break;
        case 'h':
            o.help = true;
            break;
        case 's': {
            still_request st;
            err = parse_still(optarg, st);
            o.stills.push_back(st);
            break;
        }
        case 'd': {
            std::string arg = optarg;
            auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), o.depth);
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
    if (o.native && o.video.empty())
        return "--native goes with --video";
    return "";
}
