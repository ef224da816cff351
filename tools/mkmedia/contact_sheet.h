// One PNG showing every picture of a data directory as its file decodes, with
// its name; transparent pixels as a grey checkerboard.
#pragma once

#include <string>

bool write_contact_sheet(const std::string &png_path, const std::string &data_dir);
