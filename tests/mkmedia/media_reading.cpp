/*
 * Gives the tests file contents and command output as byte vectors, and turns ASE text back into a
 * mesh. The parser goes through the text once, line by line, and recognises lines by their leading
 * key alone, so it does not check how the sections nest. Whatever departs from the expected layout
 * is added to the caller's list and parsing carries on.
 */
#include "media_reading.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

std::string data_path(const std::string &name) { return std::string(PLK_BINARY_DIR) + "/data/" + name; }

std::vector<uint8_t> read_bytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as empty, because the iterator is at its end from the
    // start.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<uint8_t> command_output(const std::string &command)
{
    std::vector<uint8_t> out;
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    uint8_t buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;)
        out.insert(out.end(), buf, buf + n);
    // A nonzero exit status discards even the output already collected, so callers never see a
    // partial result.
    if (pclose(pipe) != 0)
        out.clear();
    return out;
}

namespace {

bool starts_with(const std::string &s, const std::string &key) { return s.compare(0, key.size(), key) == 0; }

std::string trimmed(const std::string &line)
{
    size_t b = line.find_first_not_of(" \t");
    return b == std::string::npos ? "" : line.substr(b);
}

}  // namespace

mesh parse_ase(const std::string &text, std::vector<std::string> &problems)
{
    mesh m;
    std::istringstream in(text);
    std::string line;
    // -1 matches no list size, so a missing count line is reported even when the mesh is empty.
    long vertices = -1, faces = -1;
    bool header = false, scene = false, geometry = false, node_tm = false, timevalue = false;
    while (std::getline(in, line)) {
        std::string t = trimmed(line);
        header |= starts_with(t, "*3DSMAX_ASCIIEXPORT");
        scene |= starts_with(t, "*SCENE {");
        geometry |= starts_with(t, "*GEOMOBJECT {");
        node_tm |= starts_with(t, "*NODE_TM {");
        timevalue |= starts_with(t, "*TIMEVALUE ");
        // Each offset below is the length of its key with the trailing space. That space also
        // keeps "*MESH_VERTEX " from matching "*MESH_VERTEX_LIST".
        if (starts_with(t, "*MESH_NUMVERTEX "))
            vertices = std::stol(t.substr(16));
        else if (starts_with(t, "*MESH_NUMFACES "))
            faces = std::stol(t.substr(15));
        else if (starts_with(t, "*MESH_VERTEX ")) {
            int index;
            vec3 v;
            if (std::sscanf(t.c_str() + 13, "%d %lf %lf %lf", &index, &v.x, &v.y, &v.z) != 4 ||
                index != static_cast<int>(m.verts.size()) || t.find('\t') == std::string::npos)
                problems.push_back("vertex line: " + t);
            // Added even after a complaint, so the index check on the following lines still
            // compares with the right count.
            m.verts.push_back(v);
        } else if (starts_with(t, "*MESH_FACE ")) {
            int index, edges[3];
            triangle f;
            // The edge flags are read only to require that all seven fields are there; their
            // values are dropped.
            if (std::sscanf(t.c_str() + 11, "%d: A: %d B: %d C: %d AB: %d BC: %d CA: %d", &index, &f.a, &f.b, &f.c,
                            &edges[0], &edges[1], &edges[2]) != 7 ||
                index != static_cast<int>(m.faces.size()) || t.find("*MESH_SMOOTHING") == std::string::npos)
                problems.push_back("face line: " + t);
            m.faces.push_back(f);
        }
    }
    if (!header || !scene || !geometry || !node_tm || !timevalue)
        problems.push_back("missing one of the header, scene, object, transform or time sections");
    if (vertices != static_cast<long>(m.verts.size()) || faces != static_cast<long>(m.faces.size()))
        problems.push_back("counts differ from the lists");
    return m;
}
