// Writes small 8-bit PCX files with a 256-colour palette, for loading tests.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

struct pcx_colour {
    uint8_t r, g, b;
};

// Every pixel has palette index 1, which holds `colour`; the other entries are
// grey levels.
inline void write_pcx(const std::string &name, int w, int h, pcx_colour colour)
{
    const int bytes_per_line = (w + 1) & ~1;
    std::array<uint8_t, 128> header{};
    header[0] = 10;  // manufacturer
    header[1] = 5;   // version with a 256-colour palette
    header[2] = 1;   // run-length encoding
    header[3] = 8;   // bits per pixel and plane
    header[8] = uint8_t(w - 1), header[9] = uint8_t((w - 1) >> 8);
    header[10] = uint8_t(h - 1), header[11] = uint8_t((h - 1) >> 8);
    header[65] = 1;  // planes
    header[66] = uint8_t(bytes_per_line), header[67] = uint8_t(bytes_per_line >> 8);
    header[68] = 1;  // colour palette
    std::vector<uint8_t> body;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < bytes_per_line; ++x)
            body.push_back(1);  // below 0xC0: a literal byte
    body.push_back(12);         // palette marker
    for (int k = 0; k < 256; ++k) {
        pcx_colour c = k == 1 ? colour : pcx_colour{uint8_t(k), uint8_t(k), uint8_t(k)};
        body.insert(body.end(), {c.r, c.g, c.b});
    }
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char *>(header.data()), header.size());
    out.write(reinterpret_cast<const char *>(body.data()), std::streamsize(body.size()));
}
