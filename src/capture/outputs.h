// Output files are written under a temporary name beside their target and
// renamed into place only when the whole run has succeeded; whatever is left
// of a failed run is removed, also when the show itself exits on an error.
#pragma once

#include <string>

// Reserves `target`: creates its temporary file (proving it writable) and
// returns the temporary's path, or an empty string with `err` set.
std::string output_reserve(const std::string &target, std::string &err);

// Moves every reserved output into place; false with `err` set on failure.
bool outputs_commit(std::string &err);

// Removes every temporary file not yet committed.
void outputs_discard();
