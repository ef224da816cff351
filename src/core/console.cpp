// Console output. Everything goes through the C stream stdout, so it stays in
// order with the music module's printf and the standard output stream.
#include "core/console.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>

namespace {

// Unicode code points of the code-page-437 bytes 0x80 to 0xFF.
constexpr char32_t CP437_HIGH[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

void append_utf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

bool names_utf8(const char *text) { return strcasestr(text, "UTF-8") || strcasestr(text, "utf8"); }

// The locale named by the first set one of LC_ALL, LC_CTYPE and LANG, as the C
// library resolves them.
const char *locale_variable()
{
    for (const char *name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char *value = getenv(name);
        if (value && *value)
            return value;
    }
    return "C";
}

bool detect_utf8()
{
    // Ask the C library without leaving the locale set for the process; when
    // the named locale is not installed, trust its name.
    std::string saved = setlocale(LC_CTYPE, nullptr);
    bool utf8 = setlocale(LC_CTYPE, "") ? names_utf8(nl_langinfo(CODESET)) : names_utf8(locale_variable());
    setlocale(LC_CTYPE, saved.c_str());
    return utf8;
}

}  // namespace

bool console_is_utf8()
{
    static const bool utf8 = detect_utf8();
    return utf8;
}

std::string cp437_to_utf8(std::string_view cp437)
{
    std::string out;
    out.reserve(cp437.size() * 3);
    for (unsigned char b : cp437)
        append_utf8(out, b < 0x80 ? char32_t(b) : CP437_HIGH[b - 0x80]);
    return out;
}

void con_write(std::string_view cp437)
{
    if (console_is_utf8()) {
        std::string text = cp437_to_utf8(cp437);
        fwrite(text.data(), 1, text.size(), stdout);
    } else {
        fwrite(cp437.data(), 1, cp437.size(), stdout);
    }
}

void con_printf(const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    va_list again;
    va_copy(again, args);
    int size = vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    std::string text(size_t(size > 0 ? size : 0), '\0');
    vsnprintf(text.data(), text.size() + 1, fmt, again);
    va_end(again);
    con_write(text);
}
