// The demo module's media globals and their loading at start-up.
#include "core/media.h"

#include <cstdio>
#include <cstdlib>

#include "core/console.h"
#include "core/demo.h"

BITMAP *buffer, *buf3d, *buffe2;
BITMAP *pix1, *pix2, *sprite_shoot, *phaser[2], *bord[2], *murder[2];
BITMAP *pix_bullet1, *pix_bullet2, *greets, *oxa, *fonct[3], *credi[10];
PALETTE pal;

uchar *help, *head;
uint *pal_ind;

namespace {

struct picture_file {
    const char *name;
    BITMAP **global;
};

// Loading order matters: pal ends up holding the palette of the last one.
const picture_file PICTURES[] = {
    {"data//n_yoz_de.pcx", &pix1},
    {"data//n_so_wuxo.pcx", &pix2},
    {"data//n_sp_sho.pcx", &sprite_shoot},
    {"data//n_phaser0.pcx", &phaser[0]},
    {"data//n_phaser1.pcx", &phaser[1]},
    {"data//n_bo_off.pcx", &bord[0]},
    {"data//n_bo_on.pcx", &bord[1]},
    {"data//n_mur_0.pcx", &murder[0]},
    {"data//n_mur_1.pcx", &murder[1]},
    {"data//n_bull_1.pcx", &pix_bullet1},
    {"data//n_bull_2.pcx", &pix_bullet2},
    {"data//n_greets.pcx", &greets},
    {"data//oxa.pcx", &oxa},
    {"data//n_cod.pcx", &fonct[0]},
    {"data//n_gfx.pcx", &fonct[1]},
    {"data//n_zik.pcx", &fonct[2]},
    {"data//n_qelm.pcx", &credi[0]},
    {"data//n_tarmel.pcx", &credi[1]},
    {"data//n_quisp.pcx", &credi[2]},
    {"data//n_fenk.pcx", &credi[3]},
    {"data//n_olru.pcx", &credi[4]},
    {"data//n_wuxo.pcx", &credi[5]},
    {"data//n_brazo.pcx", &credi[6]},
    {"data//n_gludi.pcx", &credi[7]},
    {"data//n_zepart.pcx", &credi[8]},
    {"data//n_vornik.pcx", &credi[9]},
};

// A raw picture: 64,000 bytes after the header; a short file leaves zeros.
uchar *load_raw_picture(const char *name, size_t &bytes_read)
{
    uchar *picture = new uchar[SCREEN_PIXELS]();
    long got = read_raw(name, RAW_PICTURE_OFFSET, picture, SCREEN_PIXELS);
    if (got < 0)
        missing_file(name);
    bytes_read = size_t(got);
    return picture;
}

}  // namespace

void missing_file(const char *name)
{
    con_printf("mank le file %s !!", name);
    exit(1);
}

long read_raw(const char *name, long offset, uchar *dest, size_t count)
{
    FILE *file = fopen(name, "rb");
    if (!file)
        return -1;
    size_t got = fseek(file, offset, SEEK_SET) == 0 ? fread(dest, 1, count, file) : 0;
    fclose(file);
    return long(got);
}

void load_help()
{
    // Stored negated; the part a short file did not fill stays zero.
    size_t got;
    help = load_raw_picture("data//help.sci", got);
    for (size_t i = 0; i < got; ++i)
        help[i] = uchar(255 - help[i]);
}

void load_head()
{
    size_t got;
    head = load_raw_picture("data//head.sci", got);
}

void load_pal_ind()
{
    // 256 entries of four bytes, least significant first: already pixel values.
    const char *name = "data//blood";
    uchar bytes[PAL_IND_ENTRIES * 4] = {};
    if (read_raw(name, 0, bytes, sizeof bytes) < 0)
        missing_file(name);
    pal_ind = new uint[PAL_IND_ENTRIES];
    for (size_t k = 0; k < PAL_IND_ENTRIES; ++k) {
        const uchar *b = bytes + 4 * k;
        pal_ind[k] = uint(b[0]) | uint(b[1]) << 8 | uint(b[2]) << 16 | uint(b[3]) << 24;
    }
}

void create_work_bitmaps()
{
    buffer = create_bitmap(SCREEN_W, SCREEN_H);
    buf3d = create_bitmap(SCREEN_W, SCREEN_H);
    buffe2 = create_bitmap(SCREEN_W, SCREEN_H);
}

void load_pictures()
{
    // A picture that cannot be read ends the start-up here rather than as a
    // null bitmap in the middle of the show.
    for (const picture_file &picture : PICTURES) {
        *picture.global = load_pcx(picture.name, pal);
        if (!*picture.global)
            missing_file(picture.name);
    }
}
