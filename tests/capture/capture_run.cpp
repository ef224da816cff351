/*
 * Runs the capture program through the shell and picks apart what it leaves behind, so that tests
 * can compare numbers, pixels and text. A test gets an empty directory, runs the program there,
 * and takes frame count and rate from the captured stderr by regular expression. The WAV, timeline
 * and PNG readers each load a whole file into a string and index its bytes. No state is kept
 * between calls except the files on disk.
 */
#include "capture_run.h"

#include <sys/wait.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

const std::string built_media = std::string(" --media '") + PLK_BINARY_DIR + "' ";
const fs::path recording = CAPTURE_OUT;

std::string slurp(const fs::path &p)
{
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

fs::path scratch(const std::string &name)
{
    fs::path dir = fs::path(PLK_BINARY_DIR) / "capture-scratch" / name;
    // Emptied first, so files from an earlier run cannot show up in files_left or be read as this
    // run's output.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

capture_result capture(const fs::path &dir, const std::string &args, const std::string &env)
{
    std::string cmd =
        "cd '" + dir.string() + "' && " + env + " '" CAPTURE_BIN "' " + args + " >stdout.txt 2>stderr.txt </dev/null";
    int raw = std::system(cmd.c_str());
    // A run ended by a signal has no exit status and gives -1, which no real exit status equals.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir / "stdout.txt"), slurp(dir / "stderr.txt")};
}

long frames_in(const std::string &summary)
{
    std::smatch m;
    return std::regex_search(summary, m, std::regex("plonkavia-capture: (\\d+) frames")) ? std::stol(m[1]) : -1;
}

int rate_in(const std::string &summary)
{
    std::smatch m;
    return std::regex_search(summary, m, std::regex(" frames at (\\d+) a second")) ? std::stoi(m[1]) : -1;
}

// Multiplying before dividing rounds the running total down, so errors do not add up: at 60 a
// second, one frame ends at sample 367 and two at 735.
long samples_of(long frames, int rate) { return frames * 22050 / rate; }

uint32_t le32(const std::string &b, size_t at)
{
    // The uint8_t casts keep bytes above 127 from being sign-extended where char is signed.
    return uint8_t(b[at]) | uint8_t(b[at + 1]) << 8 | uint8_t(b[at + 2]) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}

uint16_t le16(const std::string &b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

std::vector<std::string> timeline_lines(const fs::path &csv)
{
    std::stringstream s(slurp(csv));
    std::vector<std::string> lines;
    std::string line;
    std::getline(s, line);  // the header
    while (std::getline(s, line))
        lines.push_back(line);
    return lines;
}

std::string column(const std::string &line, int i)
{
    std::stringstream s(line);
    std::string cell;
    for (int k = 0; k <= i; k++)
        std::getline(s, cell, ',');
    return cell;
}

namespace {

uint32_t be32(const std::string &b, size_t at)
{
    return uint32_t(uint8_t(b[at])) << 24 | uint8_t(b[at + 1]) << 16 | uint8_t(b[at + 2]) << 8 | uint8_t(b[at + 3]);
}

}  // namespace

std::vector<uint32_t> read_png(const fs::path &png, int &w, int &h)
{
    std::string b = slurp(png);
    // The 8-byte signature and the 25-byte IHDR chunk make 33; bytes 24 and 25 are bit depth and
    // colour type, 2 being RGB.
    if (b.size() < 33 || b.compare(1, 3, "PNG") != 0 || b[24] != 8 || b[25] != 2)
        return {};
    w = int(be32(b, 16));
    h = int(be32(b, 20));
    std::string packed;
    for (size_t at = 8; at + 8 <= b.size();) {
        uint32_t len = be32(b, at);
        if (b.compare(at + 4, 4, "IDAT") == 0)
            packed += b.substr(at + 8, len);
        // Length, type and CRC take 12 bytes around the data. The IDAT pieces form one zlib
        // stream, so they are joined before unpacking.
        at += 12 + len;
    }
    // Each row is a filter byte and three bytes per pixel: 961 bytes for a width of 320.
    std::vector<uint8_t> raw(size_t(h) * (1 + 3 * size_t(w)));
    uLongf size = uLongf(raw.size());
    if (uncompress(raw.data(), &size, reinterpret_cast<const Bytef *>(packed.data()), uLong(packed.size())) != Z_OK ||
        size != raw.size())
        return {};
    std::vector<uint32_t> pixels;
    for (int y = 0; y < h; y++) {
        const uint8_t *row = &raw[size_t(y) * (1 + 3 * size_t(w))];
        if (row[0] != 0)
            return {};
        for (int x = 0; x < w; x++)
            pixels.push_back(uint32_t(row[1 + 3 * x]) << 16 | row[2 + 3 * x] << 8 | row[3 + 3 * x]);
    }
    return pixels;
}

std::string crc_text(const std::vector<uint32_t> &pixels)
{
    std::vector<uint8_t> bytes;
    // Low byte first whatever the machine's byte order: 0x00112233 goes in as 33 22 11 00.
    for (uint32_t p : pixels)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(uint8_t(p >> shift));
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lx", crc32(0, bytes.data(), uInt(bytes.size())));
    return text;
}

std::string probe(const fs::path &file, const std::string &entries)
{
    std::string cmd = "ffprobe -v error -show_entries " + entries + " -of default=noprint_wrappers=1 '" +
                      file.string() + "' > '" + file.string() + ".probe'";
    bool ok = std::system(cmd.c_str()) == 0;
    std::string out = slurp(file.string() + ".probe");
    fs::remove(file.string() + ".probe");
    return ok ? out : "";
}

std::vector<std::string> files_left(const fs::path &dir)
{
    std::vector<std::string> left;
    for (const fs::directory_entry &e : fs::directory_iterator(dir))
        if (e.path().filename() != "stdout.txt" && e.path().filename() != "stderr.txt")
            left.push_back(e.path().filename().string());
    return left;
}
