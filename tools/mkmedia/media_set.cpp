#include "media_set.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "art.h"
#include "meshes.h"
#include "music.h"
#include "pcx.h"
#include "quantize.h"
#include "raw_media.h"

const std::vector<picture_file> PICTURE_FILES = {
    {"n_yoz_de.pcx", false, make_title},
    {"n_so_wuxo.pcx", false, make_test_card},
    {"n_sp_sho.pcx", true, make_shot},
    {"n_phaser0.pcx", true, [] { return make_phaser(0); }},
    {"n_phaser1.pcx", true, [] { return make_phaser(1); }},
    {"n_bo_off.pcx", true, [] { return make_frame(false); }},
    {"n_bo_on.pcx", true, [] { return make_frame(true); }},
    {"n_mur_0.pcx", false, make_brick_wall},
    {"n_mur_1.pcx", false, make_steel_wall},
    {"n_bull_1.pcx", false, make_target},
    {"n_bull_2.pcx", false, make_tunnel},
    {"n_greets.pcx", false, make_greetings},
    {"oxa.pcx", false, make_closing},
    {"n_cod.pcx", true, [] { return make_heading(0); }},
    {"n_gfx.pcx", true, [] { return make_heading(1); }},
    {"n_zik.pcx", true, [] { return make_heading(2); }},
    {"n_qelm.pcx", true, [] { return make_credit(0); }},
    {"n_tarmel.pcx", true, [] { return make_credit(1); }},
    {"n_quisp.pcx", true, [] { return make_credit(2); }},
    {"n_fenk.pcx", true, [] { return make_credit(3); }},
    {"n_olru.pcx", true, [] { return make_credit(4); }},
    {"n_wuxo.pcx", true, [] { return make_credit(5); }},
    {"n_brazo.pcx", true, [] { return make_credit(6); }},
    {"n_gludi.pcx", true, [] { return make_credit(7); }},
    {"n_zepart.pcx", true, [] { return make_credit(8); }},
    {"n_vornik.pcx", true, [] { return make_credit(9); }},
};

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
    for (uint8_t &b : v)
        b = static_cast<uint8_t>(255 - b);
    return v;
}

std::vector<media_file> build_media()
{
    std::vector<media_file> files;
    files.push_back({MUSIC_FILE, make_music()});
    for (const mesh_file &m : MESH_FILES) {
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
    std::filesystem::create_directories(dir, error);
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
