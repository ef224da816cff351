// The demo module's media globals and their loading at start-up.
#include "core/media.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/console.h"
#include "core/demo.h"
#include "core/media_table.h"
#include "platform/media_file.h"
#include "platform/pcx.h"

BITMAP *buffer, *buf3d, *buffe2;
BITMAP *pix1, *pix2, *sprite_shoot, *phaser[2], *bord[2], *murder[2];
BITMAP *pix_bullet1, *pix_bullet2, *greets, *oxa, *fonct[3], *credi[10];
PALETTE pal;

uchar *help, *head;
uint *pal_ind;

namespace {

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
    std::string bytes;
    if (read_file_part(name, offset, count, bytes) != file_read::ok)
        return -1;
    std::copy(bytes.begin(), bytes.end(), dest);
    return long(bytes.size());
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

namespace {

// The part of a picture that the show reads must be there, or the effects
// would read outside it.
void check_picture_size(const std::string &name, const BITMAP &bmp, const picture_entry &picture)
{
    if (bmp.w >= picture.min_w && bmp.h >= picture.min_h)
        return;
    con_printf("bad picture %s: it is %dx%d, and the show reads %dx%d of it as %s\n", name.c_str(), bmp.w, bmp.h,
               picture.min_w, picture.min_h, picture.what);
    exit(1);
}

}  // namespace

void load_pictures()
{
    // A picture that cannot be read ends the start-up here rather than as a
    // null bitmap in the middle of the show.
    for (size_t i = 0; i < PICTURE_COUNT; i++) {
        const picture_entry &picture = PICTURE_TABLE[i];
        const std::string name = std::string(DATA_DIR) + picture.file;
        std::string fault;
        *picture.global = load_pcx_file(name.c_str(), pal, fault);
        if (!*picture.global && fault.empty())
            missing_file(name.c_str());
        if (!*picture.global) {
            con_printf("bad picture %s: %s\n", name.c_str(), fault.c_str());
            exit(1);
        }
        check_picture_size(name, **picture.global, picture);
    }
}
