// The data directory as the show reads it: every file there, with its size
// and format, masked pictures transparent where their scene needs it, and the
// same bytes from every run of the generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <unistd.h>
#include <utility>

#include "core/media_table.h"
#include "media_reading.h"
#include "media_set.h"
#include "pcx.h"
#include "raw_media.h"

namespace {

const char *const OTHER_FILES[] = {"qelm.xm",  "n_3d_mi2.ase", "n_3d_mi3.ase", "n_3d_ear.ase",
                                   "help.sci", "blood",        "head.sci"};

// Reads a little-endian 16-bit value: bytes 0x40, 0x01 give 64 + 256 = 320. There is no bounds
// check, so callers assert the file size first.
int get16(const std::vector<uint8_t> &f, size_t at) { return f[at] | f[at + 1] << 8; }

// A failed decode is reported but does not stop the test, since gtest's ASSERT macros need a
// function returning void; the caller goes on with whatever q then holds.
indexed_picture load(const char *name)
{
    indexed_picture q;
    EXPECT_TRUE(decode_pcx(read_bytes(data_path(name)), q)) << name;
    return q;
}

// Compares the colour behind the index, not the index itself, so the mask colour may sit in any
// palette slot.
bool transparent(const indexed_picture &q, int x, int y)
{
    return q.palette[q.index[static_cast<size_t>(y) * q.w + x]] == MASK_COLOR;
}

}  // namespace

TEST(MediaFiles, AllThirtyThreeArePresent)
{
    for (const picture_entry &c : std::span(PICTURE_TABLE, PICTURE_COUNT))
        EXPECT_TRUE(std::filesystem::is_regular_file(data_path(c.file))) << c.file;
    for (const char *name : OTHER_FILES)
        EXPECT_TRUE(std::filesystem::is_regular_file(data_path(name))) << name;
}

TEST(MediaFiles, PicturesAreEightBitVersionFivePcxOfTheirSize)
{
    for (const picture_entry &c : std::span(PICTURE_TABLE, PICTURE_COUNT)) {
        std::vector<uint8_t> f = read_bytes(data_path(c.file));
        // This must stop the test on failure: the checks below read fixed header offsets and one
        // counted back from the end, which a short file would not contain.
        ASSERT_GT(f.size(), size_t{PCX_HEADER_SIZE + PCX_PALETTE_SIZE}) << c.file;
        EXPECT_EQ(f[0], 10) << c.file;
        EXPECT_EQ(f[1], 5) << c.file;
        EXPECT_EQ(f[2], 1) << c.file << ": run-length encoded";
        EXPECT_EQ(f[3], 8) << c.file;
        EXPECT_EQ(f[65], 1) << c.file << ": one plane";
        EXPECT_EQ(f[f.size() - PCX_PALETTE_SIZE], 0x0C) << c.file << ": palette marker";
        // The header stores the first and last column and row, both inclusive, hence the + 1: 0 to
        // 319 is 320 wide.
        int w = get16(f, 8) - get16(f, 4) + 1, h = get16(f, 10) - get16(f, 6) + 1;
        // PCX pads a line to an even number of bytes, so a picture 151 wide needs at least 152;
        // that is why the next check allows more than w.
        EXPECT_EQ(get16(f, 66) % 2, 0) << c.file << ": even bytes per line";
        EXPECT_GE(get16(f, 66), w) << c.file;
        EXPECT_GE(w, c.min_w) << c.file;
        EXPECT_GE(h, c.min_h) << c.file;
    }
}

TEST(MediaFiles, MaskedPicturesUseExactMagentaAndOthersNever)
{
    for (const picture_entry &c : std::span(PICTURE_TABLE, PICTURE_COUNT)) {
        indexed_picture q = load(c.file);
        size_t clear = 0;
        // Counts pixels rather than palette entries, so a mask colour that no pixel uses does no
        // harm.
        for (uint8_t i : q.index)
            clear += q.palette[i] == MASK_COLOR;
        if (c.masked) {
            EXPECT_GT(clear, 0u) << c.file;
            EXPECT_LT(clear, q.index.size()) << c.file << " shows nothing";
        } else
            EXPECT_EQ(clear, 0u) << c.file << " would show holes where it is drawn whole";
    }
}

// Where the scenes draw them: the frames round a 320x200 screen, the shot in
// its 90x90 corner, credits drawn at about (160, 80) and so within their
// top-left 150x110, headings within 150x100.
TEST(MediaFiles, MaskedPicturesAreOpaqueOnlyWhereTheirSceneShowsThem)
{
    // The middle must be open so that the scene shows through, while the corners and points near
    // the middle of each edge must be solid.
    for (const char *frame : {"n_bo_off.pcx", "n_bo_on.pcx"}) {
        indexed_picture q = load(frame);
        EXPECT_TRUE(transparent(q, 160, 100)) << frame;
        EXPECT_TRUE(transparent(q, 40, 40)) << frame;
        for (auto [x, y] :
             {std::pair{0, 0}, {319, 0}, {0, 199}, {319, 199}, {160, 2}, {160, 197}, {2, 100}, {317, 100}})
            EXPECT_FALSE(transparent(q, x, y)) << frame << " at " << x << "," << y;
    }
    indexed_picture shot = load("n_sp_sho.pcx");
    EXPECT_FALSE(transparent(shot, 45, 45));
    EXPECT_TRUE(transparent(shot, 0, 0));
    for (const char *name : {"n_qelm.pcx", "n_tarmel.pcx", "n_quisp.pcx", "n_fenk.pcx", "n_olru.pcx", "n_wuxo.pcx",
                             "n_brazo.pcx", "n_gludi.pcx", "n_zepart.pcx", "n_vornik.pcx"}) {
        indexed_picture q = load(name);
        size_t shown = 0;
        for (int y = 0; y < q.h; y++)
            for (int x = 0; x < q.w; x++) {
                // An assertion ends the test at the first stray pixel instead of reporting
                // thousands. Pixels that pass it outside the area add nothing to shown, so the
                // count below covers the 150x110 corner alone: more than 1500 of its 16500 pixels
                // must be opaque.
                if (x >= 150 || y >= 110) {
                    ASSERT_TRUE(transparent(q, x, y)) << name << " at " << x << "," << y;
                }
                shown += !transparent(q, x, y);
            }
        EXPECT_GT(shown, 1500u) << name << ": the name is there";
    }
}

TEST(MediaFiles, HeightPicturesAreColorixFilesOf64778Bytes)
{
    for (const char *name : {"help.sci", "head.sci"}) {
        std::vector<uint8_t> f = read_bytes(data_path(name));
        // The 320 * 200 heights take 64000 bytes, which leaves 778 for the header and palette in
        // front of them.
        ASSERT_EQ(f.size(), 64778u) << name;
        EXPECT_EQ(std::string(f.begin(), f.begin() + 4), "RIX3") << name;
        EXPECT_EQ(get16(f, 4), 320) << name;
        EXPECT_EQ(get16(f, 6), 200) << name;
    }
}

// The bump light follows the slope between a pixel's neighbours; a relief that
// reads as shape has real height range but no jumps that would read as noise.
TEST(MediaFiles, HeightPicturesAreSmoothReliefs)
{
    for (const char *name : {"help.sci", "head.sci"}) {
        std::vector<uint8_t> f = read_bytes(data_path(name));
        ASSERT_EQ(f.size(), 64778u);
        const uint8_t *h = f.data() + SCI_HEADER_SIZE + SCI_PALETTE_SIZE;
        auto [lo, hi] = std::minmax_element(h, h + HEIGHT_MAP_SIZE);
        EXPECT_GT(*hi - *lo, 120) << name;
        int steepest = 0;
        // The border is left out so that p - 1, p + 1, p - 320 and p + 320 all stay inside the
        // picture and on neighbouring pixels.
        for (int y = 1; y < 199; y++)
            for (int x = 1; x < 319; x++) {
                int p = y * 320 + x;
                // The difference spans two pixels, and the bytes widen to int, so it may be
                // negative before abs. Neighbours of 100 and 170 differ by 70 and pass; 100 and
                // 180 differ by 80 and fail.
                steepest = std::max({steepest, std::abs(h[p - 1] - h[p + 1]), std::abs(h[p - 320] - h[p + 320])});
            }
        EXPECT_LT(steepest, 80) << name;
    }
}

// The bump scene's colour table: fire from a deep red, so that the unlit parts
// of a frame still show the relief, up to near white.
TEST(MediaFiles, BloodRampsFromDeepRedThroughRedToNearWhite)
{
    std::vector<uint8_t> f = read_bytes(data_path("blood"));
    ASSERT_EQ(f.size(), size_t{BLOOD_SIZE});
    // Entries are four bytes in the order blue, green, red, zero, so f[2] is red. An entry of red
    // 120, green 8, blue 8 weighs about 41.5, inside the range of 32 to 64, and its red exceeds 2
    // * 16.
    const double darkest = 0.299 * f[2] + 0.587 * f[1] + 0.114 * f[0];
    EXPECT_GE(darkest, 32) << "entry 0 is not near black";
    EXPECT_LT(darkest, 64) << "entry 0 is dark";
    EXPECT_GT(f[2], 2 * (f[1] + f[0])) << "entry 0 is a red";
    // Below any possible sum, so entry 0 passes. Later entries may equal the one before but never
    // be darker.
    int last_brightness = -1;
    for (int k = 0; k < 256; k++) {
        int b = f[4 * k], g = f[4 * k + 1], r = f[4 * k + 2];
        EXPECT_EQ(f[4 * k + 3], 0) << k;
        EXPECT_GE(r, g) << k << ": red leads the ramp";
        EXPECT_GE(r + g + b, last_brightness) << k;
        last_brightness = r + g + b;
    }
    // Entry 100 must already be strongly red while green is still low, so the ramp passes through
    // red before it turns towards white.
    EXPECT_GT(f[4 * 100 + 2], 100) << "red by the middle";
    EXPECT_LT(f[4 * 100 + 1], 40);
    for (int c = 0; c < 3; c++)
        EXPECT_GT(f[4 * 255 + c], 220) << "near white at the top";
}

TEST(MediaFiles, TwoRunsWriteTheSameBytes)
{
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's
    // directories.
    fs::path root = fs::temp_directory_path() / ("mkmedia_twice_" + std::to_string(::getpid()));
    // Leftovers under the same name would be compared and counted as well. It also means the
    // generator has to create its output directories itself.
    fs::remove_all(root);
    for (const char *run : {"a", "b"})
        ASSERT_EQ(std::system((std::string(MKMEDIA_PATH) + " " + (root / run).string()).c_str()), 0);
    size_t files = 0;
    for (const fs::directory_entry &e : fs::directory_iterator(root / "a")) {
        std::string name = e.path().filename().string();
        EXPECT_EQ(read_bytes(e.path().string()), read_bytes((root / "b" / name).string())) << name;
        // The build's own data is a third run to compare with, so a data directory left from a
        // different generator fails here.
        EXPECT_EQ(read_bytes(e.path().string()), read_bytes(data_path(name))) << name << " differs from the build's";
        files++;
    }
    // The loop checks just the files it finds, so a missing one is caught by this count.
    EXPECT_EQ(files, 33u);
    fs::remove_all(root);
}

TEST(MediaFiles, EveryPictureOfTheShowIsMadeExactlyOnce)
{
    // Entries are matched by address, so a picture counts when it points into PICTURE_TABLE
    // itself; a copy with equal fields would not. A count of 0 means the picture is never made, 2
    // that it is made twice.
    for (const picture_entry &e : std::span(PICTURE_TABLE, PICTURE_COUNT))
        EXPECT_EQ(std::count_if(PICTURE_FILES.begin(), PICTURE_FILES.end(),
                                [&](const picture_file &f) { return f.entry == &e; }),
                  1)
            << e.file;
}
