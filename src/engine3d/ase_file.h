// Reads the first mesh of an ASCII Scene Export file, with progress on the console.
#pragma once

#include <iosfwd>
#include <string>

#include "engine3d/vect_mat.h"

// Reads the mesh into objx; a file that is missing or that cannot be read
// completely ends the program with a message and status 1.
void read_ase_file(const char *name, type_object &objx);

// Whether a key press is waiting at the console; the reader's searches and
// loops stop on it. Points at console_kbhit; tests may point it elsewhere.
extern int (*ase_key_waiting)();

// The reading itself, which reports instead of ending the program. On success
// objx owns new lists; otherwise objx is untouched and nothing stays allocated.
// Progress lines go to `con`.
enum class ase_status { ok, no_file, rejected };
struct ase_result {
    ase_status status;
    std::string reason;  // why a file was rejected
};
ase_result load_ase_file(const char *name, type_object &objx, std::ostream &con);
