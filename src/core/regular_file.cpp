/*
 * Asks the filesystem, following symbolic links; an error counts as no.
 */
#include "core/regular_file.h"

#include <filesystem>
#include <system_error>

bool is_regular_file(const char *name)
{
    std::error_code error;
    return std::filesystem::is_regular_file(name, error);
}
