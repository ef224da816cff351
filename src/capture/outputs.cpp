#include "capture/outputs.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct reserved {
    std::string target, temp;
};
std::vector<reserved> pending;

// "dir/show.mp4" -> "dir/show.partial.mp4": the extension stays last, since
// ffmpeg chooses the container by it.
std::string temp_name(const std::string &target)
{
    size_t slash = target.rfind('/');
    size_t dot = target.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1)
        return target + ".partial";
    return target.substr(0, dot) + ".partial" + target.substr(dot);
}

}  // namespace

std::string output_reserve(const std::string &target, std::string &err)
{
    if (pending.empty())
        std::atexit(outputs_discard);
    std::string temp = temp_name(target);
    FILE *f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        err = "cannot write " + target + ": " + std::strerror(errno);
        return "";
    }
    std::fclose(f);
    pending.push_back({target, temp});
    return temp;
}

bool outputs_commit(std::string &err)
{
    for (const reserved &r : pending) {
        if (std::rename(r.temp.c_str(), r.target.c_str()) != 0) {
            err = "cannot write " + r.target + ": " + std::strerror(errno);
            return false;
        }
    }
    pending.clear();
    return true;
}

void outputs_discard()
{
    for (const reserved &r : pending)
        std::remove(r.temp.c_str());
    pending.clear();
}
