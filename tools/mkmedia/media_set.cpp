/*
 * Builds the whole media set in memory and then writes it to a directory. The show's own
 * PICTURE_TABLE supplies the file names and order of the pictures, and a table here supplies the
 * function that paints each one; the two are joined once, at program start. Painted pictures are
 * then reduced to indexed colour and encoded, while meshes, music and the raw files have encoders
 * of their own.
 */
#include "media_set.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "art.h"
#include "core/demo.h"
#include "meshes.h"
#include "music.h"
#include "pcx.h"
#include "quantize.h"
#include "raw_media.h"

namespace {

// What each picture of the show is made of, by the global the show loads it into.
struct picture_maker {
    // The address of the show's pointer, used purely as a key: it is compared with the table's
    // entry, and the bitmap behind it is not touched.
    BITMAP **global;
    picture (*make)();
};

// Makers that take an argument are wrapped in lambdas without captures, which convert to the plain
// function pointer that make requires.
const picture_maker PICTURE_MAKERS[] = {
    {&pix1, make_title},
    {&pix2, make_test_card},
    {&sprite_shoot, make_shot},
    {&phaser[0], [] { return make_phaser(0); }},
    {&phaser[1], [] { return make_phaser(1); }},
    {&bord[0], [] { return make_frame(false); }},
    {&bord[1], [] { return make_frame(true); }},
    {&murder[0], make_brick_wall},
    {&murder[1], make_steel_wall},
    {&pix_bullet1, make_target},
    {&pix_bullet2, make_tunnel},
    {&greets, make_greetings},
    {&oxa, make_closing},
    {&fonct[0], [] { return make_heading(0); }},
    {&fonct[1], [] { return make_heading(1); }},
    {&fonct[2], [] { return make_heading(2); }},
    {&credi[0], [] { return make_credit(0); }},
    {&credi[1], [] { return make_credit(1); }},
    {&credi[2], [] { return make_credit(2); }},
    {&credi[3], [] { return make_credit(3); }},
    {&credi[4], [] { return make_credit(4); }},
    {&credi[5], [] { return make_credit(5); }},
    {&credi[6], [] { return make_credit(6); }},
    {&credi[7], [] { return make_credit(7); }},
    {&credi[8], [] { return make_credit(8); }},
    {&credi[9], [] { return make_credit(9); }},
};

std::vector<picture_file> pictures_in_table_order()
{
    std::vector<picture_file> files;
    // The outer loop runs over the show's table, so the order of PICTURE_MAKERS does not matter. A
    // table entry without a maker is left out silently, and a global listed twice among the makers
    // would yield its file twice.
    for (size_t i = 0; i < PICTURE_COUNT; i++)
        for (const picture_maker &m : PICTURE_MAKERS)
            if (m.global == PICTURE_TABLE[i].global)
                files.push_back({PICTURE_TABLE[i].file, &PICTURE_TABLE[i], m.make});
    return files;
}

}  // namespace

// This is filled during static initialisation, in order of definition, so PICTURE_MAKERS has to
// stay above it. Static initialisers in other source files must not count on it being filled yet.
const std::vector<picture_file> PICTURE_FILES = pictures_in_table_order();

const std::vector<mesh_file> MESH_FILES = {
    {"n_3d_mi2.ase", make_missile2},
    {"n_3d_mi3.ase", make_missile3},
    {"n_3d_ear.ase", make_earth},
};

const char *const MUSIC_FILE = "qelm.xm", *const HELP_FILE = "help.sci", *const HEAD_FILE = "head.sci",
                  *const BLOOD_FILE = "blood";

std::vector<uint8_t> picture_file_bytes(const picture_file &f) { return encode_pcx(quantize(f.make())); }

// help.sci holds its picture negated; the show turns it back when it loads it.
static std::vector<uint8_t> negated(std::vector<uint8_t> v)
{
    // Negating twice restores the value: 200 becomes 55, and 55 becomes 200 again.
    for (uint8_t &b : v)
        b = static_cast<uint8_t>(255 - b);
    return v;
}

std::vector<media_file> build_media()
{
    std::vector<media_file> files;
    files.push_back({MUSIC_FILE, make_music()});
    for (const mesh_file &m : MESH_FILES) {
        // The mesh is encoded as text, and its characters are copied unchanged as the bytes of the
        // file.
        std::string text = encode_ase(m.make());
        files.push_back({m.name, std::vector<uint8_t>(text.begin(), text.end())});
    }
    files.push_back({HELP_FILE, encode_sci(negated(make_help_heights()))});
    files.push_back({BLOOD_FILE, encode_blood(blood_colours())});
    files.push_back({HEAD_FILE, encode_sci(make_head_heights())});
    for (const picture_file &f : PICTURE_FILES)
        files.push_back({f.name, picture_file_bytes(f)});
    return files;
}

bool write_media(const std::string &dir, const std::vector<media_file> &files)
{
    std::error_code error;
    // A directory that already exists is fine. The error code is not looked at, so a directory
    // that cannot be made shows up when the first file fails to open.
    std::filesystem::create_directories(dir, error);
    // Writing stops at the first file that fails; those written before it stay on disk.
    for (const media_file &f : files) {
        std::string path = dir + "/" + f.name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char *>(f.bytes.data()), static_cast<std::streamsize>(f.bytes.size()));
        if (!out) {
            std::fprintf(stderr, "mkmedia: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}
