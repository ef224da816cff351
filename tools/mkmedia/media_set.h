// The 33 files of the show's data directory, by name, and how each is made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/media_table.h"
#include "mesh.h"
#include "picture.h"

struct picture_file {
    const char *name;            // from the show's media table, as is
    const picture_entry *entry;  // the rest of it: the size the show reads, masking
    picture (*make)();
};

struct mesh_file {
    const char *name;
    mesh (*make)();
};

// In the order the show loads them: one per entry of the media table that
// has a picture made for it here.
extern const std::vector<picture_file> PICTURE_FILES;
extern const std::vector<mesh_file> MESH_FILES;
extern const char *const MUSIC_FILE, *const HELP_FILE, *const HEAD_FILE, *const BLOOD_FILE;

struct media_file {
    std::string name;
    std::vector<uint8_t> bytes;
};

std::vector<uint8_t> picture_file_bytes(const picture_file &f);
std::vector<media_file> build_media();
// Writes every file into dir (created if missing); false with a message on failure.
bool write_media(const std::string &dir, const std::vector<media_file> &files);
