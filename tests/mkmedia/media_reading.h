// Reading the generated data directory back in the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mesh.h"

std::string data_path(const std::string &name);  // the build's data/NAME
std::vector<uint8_t> read_bytes(const std::string &path);
// Output of a shell command, as bytes; empty when it fails.
std::vector<uint8_t> command_output(const std::string &command);

// The mesh of an ASE file, read from the keys a 3D Studio reader uses;
// `problems` lists what does not match the layout.
mesh parse_ase(const std::string &text, std::vector<std::string> &problems);
