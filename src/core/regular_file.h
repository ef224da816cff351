// Whether a name is a file that can be read as one. Directories, devices and
// FIFOs are not: reading one fails, never ends or blocks, so the media
// loaders treat them as missing.
#pragma once

bool is_regular_file(const char *name);
