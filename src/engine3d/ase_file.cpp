// The ASE mesh reader. It reads four kinds of lines and skips everything else
// by sliding a key-sized window over the text one character at a time. Only
// the first mesh is read: the two counts, then as many vertex and face lines
// as they say. A file that would leave an entry unset or point outside the
// lists is rejected, and so is a load cut short by a key press.
#include "engine3d/ase_file.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "engine3d/decimal_float.h"
#include "platform/gfx.h"
#include "platform/media_file.h"

int (*ase_key_waiting)() = console_kbhit;

namespace {

constexpr std::string_view KEY_NUMVERTEX = "*MESH_NUMVERTEX ";
constexpr std::string_view KEY_NUMFACES = "*MESH_NUMFACES ";
constexpr std::string_view KEY_VERTEX = "*MESH_VERTEX ";
constexpr std::string_view KEY_FACE = "*MESH_FACE ";
constexpr size_t SKIP_AT_START = 20;  // the first search starts its window at 20 - 15
constexpr size_t COUNT_CHARS = 4;     // a count is read from exactly 4 characters
constexpr size_t BUFFER_SIZE = 50;    // the reader's character buffer, terminator included
constexpr int DOT_EVERY = 50;         // one progress dot per 50 entries
// Far beyond any mesh of the show (about a hundred units across), and small
// enough that the renderer never walks an edge across billions of rows.
constexpr float COORDINATE_BOUND = 1e5f;
// The 9,999 vertices and faces that four-character counts allow take a few
// megabytes even with everything an exporter adds; a larger file is damaged.
constexpr size_t MESH_MAX_BYTES = 64 << 20;

bool is_c_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// scanf's "%d" on [p, end): blanks, an optional sign, digits; p moves past them.
bool scan_int(const char *&p, const char *end, int &value)
{
    while (p < end && is_c_space(*p))
        p++;
    const char *digits = p < end && (*p == '+' || *p == '-') ? p + 1 : p;
    if (digits == end || *digits < '0' || *digits > '9')
        return false;
    long long v = 0;
    auto [next, err] = std::from_chars(digits, end, v);
    if (err != std::errc() || v > INT_MAX)
        return false;
    value = static_cast<int>(*p == '-' ? -v : v);
    p = next;
    return true;
}

// scanf's "%f" on [p, end), restricted to finite numbers.
bool scan_float(const char *&p, const char *end, float &value)
{
    while (p < end && is_c_space(*p))
        p++;
    const char *start = p < end && *p == '+' ? p + 1 : p;
    if (start != p && start < end && *start == '-')
        return false;
    const char *next = read_decimal_float(start, end, value);
    if (!next)
        return false;
    p = next;
    return true;
}

// Why a coordinate at p could not be read: a number beyond float's range
// (1e39, 1e-50) is said as such.
std::string coordinate_fault(int j, const char *p, const char *end)
{
    while (p < end && (is_c_space(*p) || *p == '+'))
        p++;
    const char *number_end = decimal_span(p, end);
    if (!number_end)
        return "vertex line " + std::to_string(j) + " unreadable";
    return "vertex line " + std::to_string(j) + ": coordinate " + std::string(p, number_end) +
           " is beyond the range of a float";
}

struct mesh_lists {
    int num_vert = 0, num_face = 0;
    std::unique_ptr<type_vertex[]> vert_list, xvert_list, face_norm, xface_norm;
    std::unique_ptr<type_face[]> face_list;
    std::unique_ptr<float[]> flat_col_list;
};

// The read position in the file's text and the failure that stopped the reading.
struct ase_reader {
    const std::string &text;
    std::ostream &con;
    size_t pos = SKIP_AT_START;
    std::string reason;

    bool fail(std::string why)
    {
        reason = std::move(why);
        return false;
    }

    bool interrupted()
    {
        if (!ase_key_waiting())
            return false;
        fail("load cut short by a key press");
        return true;
    }

    // The window starts key-length-minus-one characters before the read
    // position and moves one character per step; it ends just after the key.
    bool search(std::string_view key)
    {
        const size_t len = key.size();
        for (size_t s = pos >= len - 1 ? pos - (len - 1) : 0;; s++) {
            if (interrupted())
                return false;
            if (s + len > text.size())
                return fail("no \"" + std::string(key.substr(0, len - 1)) + "\" before the end of the file");
            if (text.compare(s, len, key) == 0) {
                pos = s + len;
                return true;
            }
        }
    }

    bool read_count(std::string_view key, const char *what, int &count)
    {
        if (!search(key))
            return false;
        const size_t n = std::min(COUNT_CHARS, text.size() - pos);
        char chars[COUNT_CHARS + 1] = {};
        text.copy(chars, n, pos);
        pos += n;
        const char *p = chars;
        if (!scan_int(p, chars + std::strlen(chars), count))
            return fail(std::string(what) + " count unreadable");
        if (count < 0)
            return fail(std::string(what) + " count " + std::to_string(count) + " is negative");
        return true;
    }

    // The rest of the line as fgets takes it into the buffer: up to and
    // including the line break, at most BUFFER_SIZE - 1 characters.
    bool read_line(char (&buf)[BUFFER_SIZE])
    {
        if (pos >= text.size())
            return false;
        size_t n = 0;
        while (n < BUFFER_SIZE - 1 && pos < text.size()) {
            buf[n++] = text[pos++];
            if (buf[n - 1] == '\n')
                break;
        }
        buf[n] = '\0';
        return true;
    }

    bool read_vertex(mesh_lists &m, std::vector<bool> &set, int j)
    {
        char buf[BUFFER_SIZE];
        int index;
        float x, y, z;
        const char *p = buf;
        const char *end = buf + (read_line(buf) ? std::strlen(buf) : 0);
        if (end == buf || !scan_int(p, end, index))
            return fail("vertex line " + std::to_string(j) + " unreadable");
        for (float *c : {&x, &y, &z})
            if (!scan_float(p, end, *c))
                return fail(coordinate_fault(j, p, end));
        if (index < 0 || index >= m.num_vert)
            return fail("vertex index " + std::to_string(index) + " out of range (" + std::to_string(m.num_vert) +
                        " vertices)");
        if (set[index])
            return fail("vertex index " + std::to_string(index) + " given twice");
        for (float c : {x, y, z})
            if (std::fabs(c) > COORDINATE_BOUND) {
                char shown[32];
                std::snprintf(shown, sizeof shown, "%g", double(c));
                return fail("vertex " + std::to_string(index) + ": coordinate " + shown + " beyond +-100000");
            }
        set[index] = true;
        type_vertex &v = m.vert_list[index];
        v.x = x;
        v.y = y;
        v.z = z;
        return true;
    }

    // A whitespace-separated token as "%s" takes it, which must fit the buffer.
    bool skip_token(int j)
    {
        while (pos < text.size() && is_c_space(text[pos]))
            pos++;
        const size_t start = pos;
        while (pos < text.size() && !is_c_space(text[pos]))
            pos++;
        if (pos == start)
            return fail("face " + std::to_string(j) + " cut off at the end of the file");
        if (pos - start >= BUFFER_SIZE)
            return fail("face " + std::to_string(j) + ": a token is longer than " + std::to_string(BUFFER_SIZE - 1) +
                        " characters");
        return true;
    }

    bool read_index(const mesh_lists &m, int j, int &index)
    {
        const char *p = text.data() + pos;
        if (!scan_int(p, text.data() + text.size(), index))
            return fail("face " + std::to_string(j) + " unreadable");
        pos = p - text.data();
        if (index < 0 || index >= m.num_vert)
            return fail("face " + std::to_string(j) + ": vertex index " + std::to_string(index) + " out of range (" +
                        std::to_string(m.num_vert) + " vertices)");
        return true;
    }

    // The face number, then three times a label (whatever it says) and an index.
    bool read_face(mesh_lists &m, int j)
    {
        type_face &face = m.face_list[j];
        return skip_token(j) && skip_token(j) && read_index(m, j, face.a) && skip_token(j) &&
               read_index(m, j, face.b) && skip_token(j) && read_index(m, j, face.c);
    }

    bool read_vertices(mesh_lists &m)
    {
        std::vector<bool> set(m.num_vert);
        for (int j = 0; j < m.num_vert; j++) {
            if (interrupted() || !search(KEY_VERTEX) || !read_vertex(m, set, j))
                return false;
            if (j % DOT_EVERY == 0)
                con << ".";
        }
        con << "lecture vertex ok !\n";
        return true;
    }

    bool read_faces(mesh_lists &m)
    {
        for (int j = 0; j < m.num_face; j++) {
            if (interrupted() || !search(KEY_FACE) || !read_face(m, j))
                return false;
            if (j % DOT_EVERY == 0)
                con << ".";
            con << " \b";
        }
        con << "lecture faces ok !\n";
        return true;
    }

    bool read_mesh(const char *name, mesh_lists &m)
    {
        if (!read_count(KEY_NUMVERTEX, "vertex", m.num_vert))
            return false;
        con << "nombre vertex de " << name << " " << m.num_vert << std::endl;
        m.vert_list.reset(new type_vertex[m.num_vert]());
        m.xvert_list.reset(new type_vertex[m.num_vert]());

        if (!read_count(KEY_NUMFACES, "face", m.num_face))
            return false;
        con << "nombre face de " << name << " " << m.num_face << std::endl;
        m.face_list.reset(new type_face[m.num_face]());
        m.face_norm.reset(new type_vertex[m.num_face]());
        m.xface_norm.reset(new type_vertex[m.num_face]());
        m.flat_col_list.reset(new float[m.num_face]());

        return read_vertices(m) && read_faces(m);
    }
};

}  // namespace

ase_result load_ase_file(const char *name, type_object &objx, std::ostream &con)
{
    std::string text;
    file_read read = read_whole_file(name, MESH_MAX_BYTES, text);
    if (read == file_read::missing)
        return {ase_status::no_file, {}};
    if (read == file_read::too_large)
        return {ase_status::rejected,
                "it is larger than the " + std::to_string(MESH_MAX_BYTES) + " bytes a mesh file may have"};
    mesh_lists m;
    ase_reader reader{text, con, SKIP_AT_START, {}};
    if (!reader.read_mesh(name, m))
        return {ase_status::rejected, reader.reason};
    objx.num_vert = m.num_vert;
    objx.num_face = m.num_face;
    objx.vert_list = m.vert_list.release();
    objx.xvert_list = m.xvert_list.release();
    objx.face_list = m.face_list.release();
    objx.face_norm = m.face_norm.release();
    objx.xface_norm = m.xface_norm.release();
    objx.flat_col_list = m.flat_col_list.release();
    return {ase_status::ok, {}};
}

void read_ase_file(const char *name, type_object &objx)
{
    const ase_result r = load_ase_file(name, objx, std::cout);
    if (r.status == ase_status::ok)
        return;
    if (r.status == ase_status::no_file)
        std::cout << "ia pas le file " << name;
    else
        std::cout << "\nbad file " << name << ": " << r.reason << "\n";
    std::cout << std::flush;
    std::exit(1);
}
