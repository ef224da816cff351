/*
 * Turns an indexed picture into PCX bytes and back. The encoder fills fields in a zeroed header,
 * run-length encodes one padded scan line after another and ends with the palette. The decoder
 * finds the palette by counting back from the end of the input, then unpacks runs until each line
 * has its full stride, with the palette's start as the limit for pixel data.
 */
#include "pcx.h"

namespace {

constexpr uint8_t PCX_MANUFACTURER = 10, PCX_VERSION = 5, PCX_RLE = 1, PALETTE_MARKER = 0x0C;
constexpr int MAX_RUN = 63;
constexpr uint8_t RUN_FLAG = 0xC0;

// Low byte first, written over bytes that already exist, so out must reach at + 1.
void put16(std::vector<uint8_t> &out, size_t at, int v)
{
    out[at] = static_cast<uint8_t>(v & 255);
    out[at + 1] = static_cast<uint8_t>(v >> 8 & 255);
}

int get16(const std::vector<uint8_t> &in, size_t at) { return in[at] | in[at + 1] << 8; }

int bytes_per_line(int w) { return (w + 1) & ~1; }  // always even

// Runs never cross a scan line; a single byte with both top bits set still
// needs a run of one.
void encode_line(std::vector<uint8_t> &out, const uint8_t *line, int n)
{
    for (int i = 0; i < n;) {
        int run = 1;
        while (i + run < n && run < MAX_RUN && line[i + run] == line[i])
            run++;
        // A lone 0xC5 would read back as a run of five, so it goes out as C1 C5; three 07 bytes
        // become C3 07.
        if (run > 1 || (line[i] & RUN_FLAG) == RUN_FLAG)
            out.push_back(static_cast<uint8_t>(RUN_FLAG | run));
        out.push_back(line[i]);
        i += run;
    }
}

}  // namespace

std::vector<uint8_t> encode_pcx(const indexed_picture &q)
{
    std::vector<uint8_t> out(PCX_HEADER_SIZE, 0);
    out[0] = PCX_MANUFACTURER, out[1] = PCX_VERSION, out[2] = PCX_RLE, out[3] = 8;
    // The header stores the last column and row, not the size: width 320 is written as 319, and
    // the decoder adds the 1 back.
    put16(out, 8, q.w - 1);
    put16(out, 10, q.h - 1);
    put16(out, 12, 72);
    put16(out, 14, 72);
    out[65] = 1;  // planes
    put16(out, 66, bytes_per_line(q.w));
    put16(out, 68, 1);  // colour palette
    // For an odd width the buffer is one byte longer than the row; the loop never writes that
    // byte, so the padding stays 0.
    std::vector<uint8_t> line(static_cast<size_t>(bytes_per_line(q.w)), 0);
    for (int y = 0; y < q.h; y++) {
        for (int x = 0; x < q.w; x++)
            line[static_cast<size_t>(x)] = q.index[static_cast<size_t>(y) * q.w + x];
        encode_line(out, line.data(), static_cast<int>(line.size()));
    }
    out.push_back(PALETTE_MARKER);
    for (uint32_t c : q.palette) {
        out.push_back(static_cast<uint8_t>(red(c)));
        out.push_back(static_cast<uint8_t>(green(c)));
        out.push_back(static_cast<uint8_t>(blue(c)));
    }
    return out;
}

bool decode_pcx(const std::vector<uint8_t> &in, indexed_picture &q)
{
    if (in.size() < PCX_HEADER_SIZE + PCX_PALETTE_SIZE || in[0] != PCX_MANUFACTURER || in[2] != PCX_RLE || in[3] != 8 ||
        in[65] != 1)
        return false;
    // The size goes into q before it is checked, so q may be partly filled after a false return.
    q.w = get16(in, 8) - get16(in, 4) + 1;
    q.h = get16(in, 10) - get16(in, 6) + 1;
    int stride = get16(in, 66);
    if (q.w <= 0 || q.h <= 0 || stride < q.w)
        return false;
    size_t pal = in.size() - PCX_PALETTE_SIZE;
    if (in[pal] != PALETTE_MARKER)
        return false;
    for (int i = 0; i < 256; i++)
        q.palette[static_cast<size_t>(i)] = rgb(in[pal + 1 + 3 * i], in[pal + 2 + 3 * i], in[pal + 3 + 3 * i]);
    q.index.assign(static_cast<size_t>(q.w) * q.h, 0);
    size_t at = PCX_HEADER_SIZE;
    for (int y = 0; y < q.h; y++)
        for (int x = 0; x < stride;) {
            if (at >= pal)
                return false;
            int run = 1;
            uint8_t v = in[at++];
            if ((v & RUN_FLAG) == RUN_FLAG) {
                // MAX_RUN is 0x3F, so it doubles as the mask for the low six bits. A count of 0
                // draws nothing but still uses up two bytes.
                run = v & MAX_RUN;
                if (at >= pal)
                    return false;
                v = in[at++];
            }
            // A run that passes the stride is cut there, not carried into the next line. Bytes
            // from q.w up to the stride are consumed but not stored.
            for (; run > 0 && x < stride; run--, x++)
                if (x < q.w)
                    q.index[static_cast<size_t>(y) * q.w + x] = v;
        }
    return true;
}
