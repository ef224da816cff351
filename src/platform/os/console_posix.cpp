#include "platform/os/console.h"

#include <langinfo.h>
#include <poll.h>
#include <strings.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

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

}  // namespace

const char *const NULL_DEVICE = "/dev/null";

bool console_uses_utf8()
{
    // Ask the C library without leaving the locale set for the process; when
    // the named locale is not installed, trust its name.
    std::string saved = setlocale(LC_CTYPE, nullptr);
    bool utf8 = setlocale(LC_CTYPE, "") ? names_utf8(nl_langinfo(CODESET)) : names_utf8(locale_variable());
    setlocale(LC_CTYPE, saved.c_str());
    return utf8;
}

bool console_input_waiting()
{
    if (!isatty(STDIN_FILENO))
        return false;
    pollfd p{STDIN_FILENO, POLLIN, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}
