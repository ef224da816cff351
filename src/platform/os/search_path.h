// A program looked for along a PATH-like list, the part of program_find that
// both systems share.
#pragma once

#include <string>

// The first DIR + "/" + `file` (DIR from `dirs`, split at `separator`, empty
// entries skipped) that `usable` accepts; "" when none does.
std::string search_path_find(const std::string &dirs, char separator, const std::string &file,
                             bool (*usable)(const std::string &candidate));
