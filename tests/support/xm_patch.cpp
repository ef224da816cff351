/*
 * Rewrites the pattern cells in a module's raw bytes in one walk from front to back. The file
 * header is copied, each pattern is unpacked, handed to the caller's edit cell by cell and
 * appended at five bytes a cell, and the bytes after the last pattern follow unchanged. Setting
 * one effect is such an edit, aimed at the pattern found through the order list.
 */
#include "support/xm_patch.h"

#include <stdexcept>

namespace {

constexpr size_t HEADER_SIZE_AT = 60, CHANNELS_AT = 68, PATTERNS_AT = 70, ORDERS_AT = 80;
constexpr uint8_t PACKED = 0x80;

// Little-endian: bytes 0x34 0x12 give 0x1234. The at() calls throw std::out_of_range when the file
// ends too early.
unsigned le16(const std::vector<uint8_t> &b, size_t at) { return b.at(at) | b.at(at + 1) << 8; }
unsigned le32(const std::vector<uint8_t> &b, size_t at) { return le16(b, at) | le16(b, at + 2) << 16; }

void put16(std::vector<uint8_t> &b, size_t at, unsigned v)
{
    b.at(at) = uint8_t(v);
    b.at(at + 1) = uint8_t(v >> 8);
}

// The cells of one pattern's packed data, row by row.
std::vector<xm_raw_cell> unpack(const uint8_t *p, const uint8_t *end, size_t cells)
{
    // Cells start blank, so a pattern with no packed data comes out as empty cells and is written
    // back at full size.
    std::vector<xm_raw_cell> out(cells, xm_raw_cell{0, 0, 0, 0, 0});
    for (xm_raw_cell &c : out) {
        if (p >= end)
            break;
        uint8_t *fields[] = {&c.note, &c.instrument, &c.volume, &c.effect, &c.param};
        // With the top bit set, the byte is a mask of the fields that follow: 0x83 0x31 0x01 is
        // note 49 with instrument 1. Otherwise the byte is already the note, so it is not consumed
        // here and all five fields are read. An edit must therefore keep notes below 0x80.
        uint8_t flags = *p & PACKED ? *p++ : 0x1F;
        for (int f = 0; f < 5; f++)
            if (flags & (1 << f)) {
                if (p >= end)
                    throw std::runtime_error("pattern data cut short");
                *fields[f] = *p++;
            }
    }
    return out;
}

}  // namespace

std::vector<uint8_t> xm_edit_cells(const std::vector<uint8_t> &xm,
                                   const std::function<void(int, int, int, xm_raw_cell &)> &edit)
{
    const int channels = int(le16(xm, CHANNELS_AT)), patterns = int(le16(xm, PATTERNS_AT));
    // The header's size counts from its own field, not from the start of the file.
    size_t at = HEADER_SIZE_AT + le32(xm, HEADER_SIZE_AT);
    std::vector<uint8_t> out(xm.begin(), xm.begin() + long(at));
    for (int n = 0; n < patterns; n++) {
        const size_t header = le32(xm, at);
        const int rows = int(le16(xm, at + 5));
        const size_t packed = le16(xm, at + 7);
        const uint8_t *data = xm.data() + at + header;
        std::vector<xm_raw_cell> cells = unpack(data, data + packed, size_t(rows * channels));
        for (int r = 0; r < rows; r++)
            for (int c = 0; c < channels; c++)
                edit(n, r, c, cells[size_t(r * channels + c)]);
        const size_t start = out.size();
        out.insert(out.end(), xm.begin() + long(at), xm.begin() + long(at + header));
        // The copied header still holds the old packed size; the field has 16 bits, so a pattern
        // may have at most 13107 cells.
        put16(out, start + 7, unsigned(cells.size() * 5));
        for (const xm_raw_cell &c : cells)
            out.insert(out.end(), {c.note, c.instrument, c.volume, c.effect, c.param});
        at += header + packed;
    }
    out.insert(out.end(), xm.begin() + long(at), xm.end());
    return out;
}

int xm_pattern_at(const std::vector<uint8_t> &xm, int position) { return xm.at(ORDERS_AT + size_t(position)); }

// A pattern that the order list plays at several positions changes at all of them.
std::vector<uint8_t> xm_with_effect(const std::vector<uint8_t> &xm, int position, int row, int channel, uint8_t effect,
                                    uint8_t param)
{
    const int pattern = xm_pattern_at(xm, position);
    return xm_edit_cells(xm, [&](int n, int r, int c, xm_raw_cell &cell) {
        if (n == pattern && r == row && c == channel) {
            cell.effect = effect;
            cell.param = param;
        }
    });
}
