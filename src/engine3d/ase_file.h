// Reads the first mesh of an ASCII Scene Export file, with progress on the console.
#pragma once

#include "engine3d/vect_mat.h"

void read_ase_file(const char *name, type_object &objx);

// Whether a key press is waiting at the console; the reader's searches and
// loops stop on it. Points at console_kbhit; tests may point it elsewhere.
extern int (*ase_key_waiting)();
