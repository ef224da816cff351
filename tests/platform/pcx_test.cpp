// load_pcx on files written by independent encoders (netpbm's ppmtopcx and
// ImageMagick), 8-bit palettised and 24-bit: the pixels must be what the same
// tool decodes, the palette what the file holds; broken files give null.
#include "bitmap_helpers.h"
#include "platform/pcx.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int PICTURE_W = 37, PICTURE_H = 23;  // odd sizes catch row padding slips
// 256 palette entries of three bytes each: red, green, blue.
constexpr size_t PALETTE_BYTES = 768;

// Pixels are 0xRRGGBB values, row by row from the top, w * h of them, so pixel (x, y) is at y * w
// + x.
struct picture {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
};

std::vector<unsigned char> read_bytes(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const fs::path &p, const std::vector<unsigned char> &bytes)
{
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

// Writes the binary PPM form, one byte per sample. Each cast to char keeps the low 8 bits, so
// 0x642C9B goes out as the bytes 64, 2C, 9B.
void write_ppm(const fs::path &p, const picture &pic)
{
    std::ostringstream out;
    out << "P6\n" << pic.w << " " << pic.h << "\n255\n";
    for (uint32_t c : pic.pixels)
        out << char(c >> 16) << char(c >> 8) << char(c);
    std::string s = out.str();
    write_bytes(p, std::vector<unsigned char>(s.begin(), s.end()));
}

// Reads only what the decoders of the table are expected to write: a binary PPM with one byte per
// sample and no comment lines in its header.
picture read_ppm(const fs::path &p)
{
    std::vector<unsigned char> bytes = read_bytes(p);
    std::string text(bytes.begin(), bytes.end());
    std::istringstream in(text);
    std::string magic;
    int maxval = 0;
    picture pic;
    in >> magic >> pic.w >> pic.h >> maxval;
    // Exactly one whitespace byte separates the header from the pixels. Skipping whitespace in
    // general would also swallow leading pixel bytes such as 0x0A or 0x20.
    in.get();
    for (int i = 0; i < pic.w * pic.h; i++) {
        unsigned char rgb[3];
        in.read(reinterpret_cast<char *>(rgb), 3);
        pic.pixels.push_back(uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2]);
    }
    return pic;
}

// Few colours (a palettised file can hold them all) or many (24-bit).
picture make_picture(bool few_colours)
{
    picture pic{PICTURE_W, PICTURE_H, {}};
    for (int y = 0; y < PICTURE_H; y++)
        for (int x = 0; x < PICTURE_W; x++) {
            // At this size i runs from 0 to 36 + 3 * 22 = 102, so there are 103 colours, well
            // within a palette of 256. For i = 100 the pixel is red 100, green 300 & 0xFF = 44,
            // blue 155. In the other branch red depends on x alone and green on y alone, without
            // wrapping, so all 851 pixels differ and no palette could hold them.
            uint32_t i = uint32_t(x + 3 * y) % 200;
            pic.pixels.push_back(few_colours ? (i << 16 | (i * 3 & 0xFF) << 8 | (255 - i))
                                             : (uint32_t(x * 7 & 0xFF) << 16 | uint32_t(y * 11 & 0xFF) << 8 |
                                                uint32_t((x + y) * 5 & 0xFF)));
        }
    return pic;
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
// PcxFiles::run fills in the placeholders of the commands.
struct encoder_case {
    const char *name;
    bool palettised;
    const char *encode;  // %in -> %out
    const char *decode;  // %out -> %back (PPM)
};

// The order matters: other tests take entry 0 as an 8-bit encoder and entry 1 as a 24-bit one.
const encoder_case encoder_cases[] = {
    {"Netpbm8Bit", true, "ppmtopcx -8bit %in > %out", "pcxtoppm %out > %back"},
    {"Netpbm24Bit", false, "ppmtopcx -24bit %in > %out", "pcxtoppm %out > %back"},
    {"ImageMagick8Bit", true, "convert %in -type Palette %out", "convert %out ppm:%back"},
    {"ImageMagick24Bit", false, "convert %in -type TrueColor %out", "convert %out ppm:%back"},
};

class PcxFiles : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override
    {
        // The process id keeps test programs running side by side apart. Tests within one process
        // reuse the name, which works because TearDown removes the directory after each.
        dir = fs::temp_directory_path() / ("plk_pcx_" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs a command of the table with %in, %out and %back naming files of dir.
    void run(std::string command)
    {
        // Replaces each placeholder until none is left: "%in" becomes dir/in.ppm, "%out"
        // dir/out.pcx and "%back" dir/back.ppm.
        for (std::string name : {"in", "out", "back"}) {
            std::string from = "%" + name, to = (dir / (name == "out" ? "out.pcx" : name + ".ppm")).string();
            for (size_t at; (at = command.find(from)) != std::string::npos;)
                command.replace(at, from.size(), to);
        }
        // A failed ASSERT returns from this function only; the calling test is marked as failed
        // but runs on. The tool's error output is discarded, so the command is shown instead.
        ASSERT_EQ(std::system((command + " 2>/dev/null").c_str()), 0) << command;
    }

    // Writes the picture with the encoder and returns the PCX file's path.
    fs::path encode(const encoder_case &c)
    {
        // An 8-bit encoder gets the picture with few colours, so it has no need to merge any. Each
        // call overwrites in.ppm and out.pcx.
        write_ppm(dir / "in.ppm", make_picture(c.palettised));
        run(c.encode);
        return dir / "out.pcx";
    }
};

class PcxFromEncoders : public PcxFiles, public ::testing::WithParamInterface<encoder_case> {};

TEST_P(PcxFromEncoders, PixelsAreWhatTheToolDecodes)
{
    const encoder_case &c = GetParam();
    fs::path pcx = encode(c);
    run(c.decode);
    picture want = read_ppm(dir / "back.ppm");
    PALETTE pal{};
    bitmap_ptr b(load_pcx(pcx.c_str(), pal));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->depth, 32);
    // The sizes are asserted, not just expected, because the loop below uses them to index both
    // pictures.
    ASSERT_EQ(b->w, want.w);
    ASSERT_EQ(b->h, want.h);
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            ASSERT_EQ(row32(b.get(), y)[x], want.pixels[size_t(y) * want.w + x]) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Encoders, PcxFromEncoders, ::testing::ValuesIn(encoder_cases),
                         [](const auto &info) { return std::string(info.param.name); });

// The file ends with the marker byte 12 and 256 triplets of 0..255 values.
TEST_F(PcxFiles, PaletteComesFromTheFileInVgaUnits)
{
    for (const encoder_case &c : encoder_cases) {
        if (!c.palettised)
            continue;
        std::vector<unsigned char> bytes = read_bytes(encode(c));
        // Ensures that the palette and the marker byte before it lie inside the file, so
        // file_pal[-1] is a valid access.
        ASSERT_GT(bytes.size(), PALETTE_BYTES + 1);
        const unsigned char *file_pal = &bytes[bytes.size() - PALETTE_BYTES];
        ASSERT_EQ(file_pal[-1], 12) << c.name;
        PALETTE pal{};
        bitmap_ptr b(load_pcx((dir / "out.pcx").c_str(), pal));
        ASSERT_NE(b, nullptr) << c.name;
        for (int i = 0; i < 256; i++) {
            // The shift turns 0..255 into the 0..63 of VGA: 255 becomes 63 and 100 becomes 25.
            EXPECT_EQ(pal[i].r, file_pal[3 * i] >> 2) << c.name << " " << i;
            EXPECT_EQ(pal[i].g, file_pal[3 * i + 1] >> 2) << c.name << " " << i;
            EXPECT_EQ(pal[i].b, file_pal[3 * i + 2] >> 2) << c.name << " " << i;
        }
    }
}

TEST_F(PcxFiles, ATrueColourFileLeavesThePaletteAlone)
{
    PALETTE pal{};
    // Values other than zero, so that clearing the palette would be noticed as well as overwriting
    // it.
    pal[3] = {1, 2, 3, 0};
    bitmap_ptr b(load_pcx(encode(encoder_cases[1]).c_str(), pal));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(pal[3].r, 1);
    EXPECT_EQ(pal[3].b, 3);
    EXPECT_EQ(pal[0].r, 0);
}

TEST_F(PcxFiles, AMissingFileGivesNull)
{
    PALETTE pal{};
    EXPECT_EQ(load_pcx((dir / "nowhere.pcx").c_str(), pal), nullptr);
}

// The function edits the bytes of a well-formed file in place. The palettised flag chooses which
// encoder makes that file.
struct damage_case {
    const char *name;
    bool palettised;
    void (*damage)(std::vector<unsigned char> &);
};

// The offsets are those of the 128-byte PCX header: 3 is bits per pixel, 4 the left edge, 8 and 10
// the right and bottom edges, 65 the planes, 66 the bytes per line. Words are little-endian and
// edges inclusive. A left edge of 0x30 = 48 lies beyond the right edge 36, and a line of 3 bytes
// cannot hold 37 pixels. In the tall case 0x3D03 + 1 = 15620 rows of 0x3A05 = 14853 bytes make the
// 232 million.
const damage_case damage_cases[] = {
    {"Empty", true, [](std::vector<unsigned char> &b) { b.clear(); }},
    {"HeaderOnlyHalf", true, [](std::vector<unsigned char> &b) { b.resize(64); }},
    {"HeaderWithoutPixels", true, [](std::vector<unsigned char> &b) { b.resize(128); }},
    {"CutInThePixels", false, [](std::vector<unsigned char> &b) { b.resize(b.size() / 2); }},
    {"LastPixelByteMissing", false, [](std::vector<unsigned char> &b) { b.pop_back(); }},
    {"CutInThePalette", true, [](std::vector<unsigned char> &b) { b.erase(b.end() - 100, b.end()); }},
    {"NotAPcxFile", true, [](std::vector<unsigned char> &b) { b[0] = 'P'; }},
    {"FourBitsPerPixel", true, [](std::vector<unsigned char> &b) { b[3] = 4; }},
    {"TwoPlanes", true, [](std::vector<unsigned char> &b) { b[65] = 2; }},
    {"EndBeforeStart", true, [](std::vector<unsigned char> &b) { b[4] = 0x30; }},
    {"HugeDimensions", true, [](std::vector<unsigned char> &b) { b[8] = b[9] = b[10] = b[11] = 0xFF; }},
    {"RowShorterThanWidth", true, [](std::vector<unsigned char> &b) { b[66] = 3, b[67] = 0; }},
    {"RowLongerThan32767Bytes", false, [](std::vector<unsigned char> &b) { b[66] = 0x72, b[67] = 0xE1; }},
    // A few bytes that would have the decoder run through 232 million line bytes.
    {"TallWithLinesFarLongerThanTheWidth", true,
     [](std::vector<unsigned char> &b) { b[10] = 0x03, b[11] = 0x3D, b[66] = 0x05, b[67] = 0x3A; }},
};

class DamagedPcx : public PcxFiles, public ::testing::WithParamInterface<damage_case> {};

TEST_P(DamagedPcx, GivesNullAndLeavesThePaletteAlone)
{
    const damage_case &c = GetParam();
    std::vector<unsigned char> bytes = read_bytes(encode(encoder_cases[c.palettised ? 0 : 1]));
    c.damage(bytes);
    write_bytes(dir / "damaged.pcx", bytes);
    PALETTE pal{};
    // A marker that must survive: the loader may store a palette only once the whole file has
    // proved good, even where the damage comes after valid data.
    pal[7].r = 33;
    EXPECT_EQ(load_pcx((dir / "damaged.pcx").c_str(), pal), nullptr);
    // The same bytes go through the file and the memory entry points, so both must refuse them,
    // including the empty case with size 0.
    EXPECT_EQ(load_pcx_memory(bytes.data(), bytes.size(), pal), nullptr);
    EXPECT_EQ(pal[7].r, 33);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedPcx, ::testing::ValuesIn(damage_cases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PcxFiles, ANullPaletteIsAllowed)
{
    // A palettised file is used because it is the kind whose palette would otherwise be stored
    // through the pointer.
    fs::path pcx = encode(encoder_cases[0]);
    bitmap_ptr b(load_pcx(pcx.c_str(), nullptr));
    EXPECT_NE(b, nullptr);
}

}  // namespace
