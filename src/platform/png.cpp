/*
 * Builds a PNG in memory, then writes it in one go. encode_png lays the pixels out as RGB rows,
 * deflates them as one zlib stream and puts that into a single IDAT chunk between IHDR and IEND.
 * The helpers append to the vector they are given, so the order of calls is the order of bytes in
 * the file.
 */
#include "platform/png.h"

#include <zlib.h>

#include <cstdio>

namespace {

void put32(std::vector<uint8_t> &b, uint32_t v)
{
    // Most significant byte first, as PNG requires: 258 becomes 0, 0, 1, 2.
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(uint8_t(v >> shift));
}

void chunk(std::vector<uint8_t> &png, const char *type, const std::vector<uint8_t> &data)
{
    put32(png, uint32_t(data.size()));
    // Taken after the length is written, because the checksum covers type and data only.
    size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    put32(png, uint32_t(crc32(0, png.data() + start, uInt(png.size() - start))));
}

}  // namespace

std::vector<uint8_t> encode_png(const uint32_t *pixels, int w, int h)
{
    // Rows of filter byte 0 followed by RGB triplets.
    std::vector<uint8_t> raw;
    raw.reserve(size_t(h) * (1 + 3 * size_t(w)));
    for (int y = 0; y < h; y++) {
        raw.push_back(0);
        for (int x = 0; x < w; x++) {
            uint32_t p = pixels[size_t(y) * w + x];
            raw.insert(raw.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
        }
    }
    // Going in this is the room available, coming out the bytes used, hence the resize.
    uLongf packed_size = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packed_size);
    if (compress2(packed.data(), &packed_size, raw.data(), uLong(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    packed.resize(packed_size);

    std::vector<uint8_t> header;
    put32(header, uint32_t(w));
    put32(header, uint32_t(h));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filter choice, no interlace
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", {});
    return png;
}

bool save_png(const char *filename, const uint32_t *pixels, int w, int h)
{
    std::vector<uint8_t> png = encode_png(pixels, w, h);
    // Opening truncates, so a failed encoding leaves an existing file untouched.
    FILE *f = png.empty() ? nullptr : std::fopen(filename, "wb");
    if (!f)
        return false;
    bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose comes first so that it runs even after a short write.
    return std::fclose(f) == 0 && written;
}
