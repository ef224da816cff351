/*
 * Builds one candidate path per list entry, left to right, and leaves the judgement to the
 * caller's check.
 */
#include "platform/os/search_path.h"

std::string search_path_find(const std::string &dirs, char separator, const std::string &file,
                             bool (*usable)(const std::string &candidate))
{
    size_t start = 0;
    // `<=` admits a last, empty entry after a trailing separator; like other empty ones it never
    // reaches `usable`.
    while (start <= dirs.size()) {
        size_t end = dirs.find(separator, start);
        if (end == std::string::npos)
            end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + file;
        if (end > start && usable(candidate))
            return candidate;
        start = end + 1;
    }
    return "";
}
