/*
 * Builds a PNG in memory: the signature, then a header, a data and an end chunk. Pixels are laid
 * out as rows of RGB bytes, wrapped by zlib_stored and framed by chunk with length and checksum.
 * Numbers written by put32 are big-endian, while the block lengths inside the stream are
 * little-endian.
 */
#include "png.h"

namespace {

uint32_t crc32(const uint8_t *data, size_t n, uint32_t crc = 0)
{
    crc = ~crc;
    for (size_t i = 0; i < n; i++) {
        crc ^= data[i];
        // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied without a branch.
        for (int k = 0; k < 8; k++)
            crc = crc >> 1 ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void put32(std::vector<uint8_t> &out, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(static_cast<uint8_t>(v >> s));
}

void chunk(std::vector<uint8_t> &out, const char *type, const std::vector<uint8_t> &data)
{
    put32(out, static_cast<uint32_t>(data.size()));
    // The checksum covers type and data but not the length, so these two are joined first.
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32(out, crc32(body.data(), body.size()));
}

std::vector<uint8_t> zlib_stored(const std::vector<uint8_t> &raw)
{
    constexpr size_t MAX_BLOCK = 65535;
    std::vector<uint8_t> z{0x78, 0x01};
    size_t at = 0;
    // Runs at least once, so empty input still gets a final block. 70000 bytes give a block of
    // 65535 with flag 0, then one of 4465 with flag 1.
    do {
        size_t n = raw.size() - at < MAX_BLOCK ? raw.size() - at : MAX_BLOCK;
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n & 255));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n & 255));
        z.push_back(static_cast<uint8_t>(~n >> 8 & 255));
        z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
        at += n;
    } while (at < raw.size());
    // Adler-32 over the raw bytes, not over the block headers.
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw)
        a = (a + v) % 65521, b = (b + a) % 65521;
    put32(z, b << 16 | a);
    return z;
}

}  // namespace

std::vector<uint8_t> encode_png(const picture &p)
{
    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(p.w));
    put32(header, static_cast<uint32_t>(p.h));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
    chunk(out, "IHDR", header);
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(p.w * 3 + 1) * p.h);
    for (int y = 0; y < p.h; y++) {
        // Filter type 0: the row's bytes follow unchanged.
        raw.push_back(0);
        for (int x = 0; x < p.w; x++) {
            uint32_t c = p.px[static_cast<size_t>(y) * p.w + x];
            raw.insert(raw.end(),
                       {static_cast<uint8_t>(red(c)), static_cast<uint8_t>(green(c)), static_cast<uint8_t>(blue(c))});
        }
    }
    chunk(out, "IDAT", zlib_stored(raw));
    chunk(out, "IEND", {});
    return out;
}
