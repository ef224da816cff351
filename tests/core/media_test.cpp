// Loading the raw files, the working bitmaps and the pictures from data//.
#include <gtest/gtest.h>

#include <fstream>
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/demo.h"
#include "core/media.h"
#include "core/media_table.h"
#include "pcx_fixture.h"
#include "temp_dir.h"

namespace {

// Runs each test inside a temporary directory holding an empty `data`.
struct InDataDir : ::testing::Test {
    temp_dir dir;
    // Read at construction, before SetUp changes directory, so TearDown can step out again before
    // `dir` is destroyed.
    std::filesystem::path previous = std::filesystem::current_path();

    void SetUp() override
    {
        std::filesystem::create_directory(dir.path / "data");
        std::filesystem::current_path(dir.path);
        set_color_depth(32);
    }
    void TearDown() override
    {
        std::filesystem::current_path(previous);
        // The loaders leave their arrays in globals that outlive the test. delete[] accepts null,
        // so a test that loads none of them passes too; the reset prevents a second delete in the
        // next TearDown.
        delete[] help, help = nullptr;
        delete[] head, head = nullptr;
        delete[] pal_ind, pal_ind = nullptr;
    }

    static void write_file(const std::string &name, const std::vector<uchar> &bytes)
    {
        std::ofstream out(name, std::ios::binary);
        out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    }
};

// A raw picture file: `header` bytes of 0xEE, then `pixels` bytes from fill(i).
std::vector<uchar> raw_file(size_t header, size_t pixels, uchar (*fill)(size_t))
{
    // None of the fills starts with 0xEE, so a loader that began inside the header would miss the
    // expected first pixel.
    std::vector<uchar> bytes(header, 0xEE);
    for (size_t i = 0; i < pixels; ++i)
        bytes.push_back(fill(i));
    return bytes;
}

uchar zero(size_t) { return 0; }
uchar full(size_t) { return 255; }
// i * 13 alone repeats every 256 bytes, which would make row 4 of 320 pixels equal to row 0; with
// the row number added, row 4 starts with 4, so a shift by whole rows shows.
uchar pattern(size_t i) { return uchar(i * 13 + i / 320); }

struct raw_case {
    const char *name;
    size_t header, pixels;
    uchar (*fill)(size_t);
};

const raw_case RAW_CASES[] = {
    {"all_zero", 778, 64000, zero},
    {"all_255", 778, 64000, full},
    {"pattern_exactly_64778_bytes", 778, 64000, pattern},
    {"longer_file_reads_64000", 778, 70000, pattern},
    {"short_file_leaves_zero", 778, 1000, pattern},
    {"shorter_than_header_all_zero", 500, 0, pattern},
};

void PrintTo(const raw_case &c, std::ostream *os) { *os << c.name; }

struct RawPicture : InDataDir, ::testing::WithParamInterface<raw_case> {
    // The expected buffer: the file's pixel bytes, transformed; zeros past the end.
    static std::vector<uchar> expected(const raw_case &c, bool negated)
    {
        // Bytes past the file's end stay zero for the negated picture too: with 1000 pixels in the
        // file, help[1000] is expected to be 0, not 255.
        std::vector<uchar> want(SCREEN_PIXELS, 0);
        for (size_t i = 0; i < std::min(c.pixels, size_t(SCREEN_PIXELS)); ++i)
            want[i] = negated ? uchar(255 - c.fill(i)) : c.fill(i);
        return want;
    }
};

}  // namespace

TEST_P(RawPicture, HelpIsStoredNegated)
{
    const raw_case &c = GetParam();
    write_file("data/help.sci", raw_file(c.header, c.pixels, c.fill));
    load_help();
    EXPECT_EQ(std::vector<uchar>(help, help + SCREEN_PIXELS), expected(c, true));
}

TEST_P(RawPicture, HeadIsUsedAsRead)
{
    const raw_case &c = GetParam();
    write_file("data/head.sci", raw_file(c.header, c.pixels, c.fill));
    load_head();
    EXPECT_EQ(std::vector<uchar>(head, head + SCREEN_PIXELS), expected(c, false));
}

INSTANTIATE_TEST_SUITE_P(Files, RawPicture, ::testing::ValuesIn(RAW_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(InDataDir, BloodEntriesAreFourBytesLeastSignificantFirst)
{
    std::vector<uchar> bytes;
    // Entry k is the bytes k, k + 1, k + 2 and 0x80 | k, so entry 1 is 01 02 03 81 in the file and
    // 0x81030201 when read.
    for (int k = 0; k < 256; ++k)
        bytes.insert(bytes.end(), {uchar(k), uchar(k + 1), uchar(k + 2), uchar(0x80 | k)});
    bytes.insert(bytes.end(), 100, 0x77);  // a longer file is accepted
    write_file("data/blood", bytes);
    load_pal_ind();
    EXPECT_EQ(pal_ind[0], 0x80020100u);
    EXPECT_EQ(pal_ind[1], 0x81030201u);
    EXPECT_EQ(pal_ind[255], 0xFF0100FFu);  // k + 1 wraps to 0
}

TEST_F(InDataDir, ShortBloodLeavesTheLaterEntriesZero)
{
    // Six bytes are one and a half entries: 55 66 fill the low half of entry 1 and its high half
    // stays zero.
    write_file("data/blood", {0x11, 0x22, 0x33, 0x44, 0x55, 0x66});
    load_pal_ind();
    EXPECT_EQ(pal_ind[0], 0x44332211u);
    EXPECT_EQ(pal_ind[1], 0x00006655u);
    EXPECT_EQ(pal_ind[2], 0u);
    EXPECT_EQ(pal_ind[255], 0u);
}

TEST_F(InDataDir, ReadRawTellsAMissingFileFromAnEmptyOne)
{
    // The 9 is checked after both calls, so neither a missing nor an empty file may touch the
    // buffer.
    uchar byte = 9;
    EXPECT_EQ(read_raw("data/none", 0, &byte, 1), -1);
    write_file("data/empty", {});
    EXPECT_EQ(read_raw("data/empty", 0, &byte, 1), 0);
    EXPECT_EQ(byte, 9);
}

TEST_F(InDataDir, WorkingBitmapsAre320By200At32Bits)
{
    create_work_bitmaps();
    for (BITMAP *b : {buffer, buf3d, buffe2}) {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->w, 320);
        EXPECT_EQ(b->h, 200);
        EXPECT_EQ(b->depth, 32);
    }
    EXPECT_NE(buffer, buf3d);
    EXPECT_NE(buf3d, buffe2);
    destroy_bitmap(buffer);
    destroy_bitmap(buf3d);
    destroy_bitmap(buffe2);
}

namespace {

const std::span<const picture_entry> PICTURE_ORDER(PICTURE_TABLE, PICTURE_COUNT);

// A colour of its own for picture k; multiples of 4 survive a 6-bit palette.
pcx_colour colour_of(int k) { return {uint8_t(4 * k), uint8_t(252 - 4 * k), uint8_t(8 * k)}; }

// Size and colour both depend on the table index, so a picture that lands in another one's global
// is noticed; the colour tells two apart even where their widened sizes happen to match.
struct Pictures : InDataDir {
    void SetUp() override
    {
        // Has to come first: it creates `data` and moves into the directory the pictures are
        // written to.
        InDataDir::SetUp();
        int k = 0;
        // Each picture of the smallest size the show reads, widened by k.
        for (const picture_entry &slot : PICTURE_ORDER) {
            write_pcx(std::string("data/") + slot.file, slot.min_w + k, slot.min_h, colour_of(k));
            ++k;
        }
    }
    void TearDown() override
    {
        // The null check covers the test that loads only in a child process, which leaves the
        // globals of this process unset.
        for (const picture_entry &slot : PICTURE_ORDER)
            if (*slot.global)
                destroy_bitmap(*slot.global), *slot.global = nullptr;
        InDataDir::TearDown();
    }
};

}  // namespace

TEST_F(Pictures, EachFileGoesToItsGlobal)
{
    load_pictures();
    int k = 0;
    for (const picture_entry &slot : PICTURE_ORDER) {
        BITMAP *picture = *slot.global;
        ASSERT_NE(picture, nullptr) << slot.file;
        pcx_colour c = colour_of(k);
        EXPECT_EQ(picture->w, slot.min_w + k) << slot.file;
        EXPECT_EQ(picture->h, slot.min_h) << slot.file;
        EXPECT_EQ(picture->depth, 32) << slot.file;
        // For k = 1 the colour is (4, 248, 8), so the pixel must be 0x04F808.
        EXPECT_EQ(row32(picture, 2)[3], uint32_t(c.r << 16 | c.g << 8 | c.b)) << slot.file;
        ++k;
    }
}

TEST_F(Pictures, PalHoldsThePaletteOfTheLastPicture)
{
    load_pictures();
    // 25 is the table index of the last picture and has to follow the table's length. Its colour
    // (100, 152, 200) is 25, 38, 50 in the 6-bit palette.
    pcx_colour last = colour_of(25);
    EXPECT_EQ(pal[1].r, last.r >> 2);
    EXPECT_EQ(pal[1].g, last.g >> 2);
    EXPECT_EQ(pal[1].b, last.b >> 2);
}

TEST_F(Pictures, AFileThatIsNoPictureEndsTheStartUpWithItsNameAndWhy)
{
    write_file("data/n_gfx.pcx", {'n', 'o', 't', ' ', 'p', 'c', 'x'});
    // EXPECT_EXIT runs the block in a child process and matches the pattern against that child's
    // stderr alone, hence the redirect; neither it nor the exit reaches the test process.
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);  // the message is on stdout
            load_pictures();
        },
        ::testing::ExitedWithCode(1), "^bad picture data//n_gfx.pcx: it is not a PCX picture\n$");
}
