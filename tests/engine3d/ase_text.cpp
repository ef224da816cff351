/*
 * Builds an ASE document in one string and can hold it on disk while an object lives. ase_export
 * writes a constant header and material, then appends a geomobject block per mesh; coordinates and
 * face corners come from the mesh, texture coordinates and normals are constants. ase_grid_mesh
 * derives a mesh of a chosen size from the indices alone, and temp_file gives text a path.
 */
#include "ase_text.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

// Yields at most 255 characters, since snprintf cuts off the rest; the constant transform block in
// geomobject is longer and is appended without it.
std::string format(const char *fmt, auto... args)
{
    char line[256];
    std::snprintf(line, sizeof line, fmt, args...);
    return line;
}

std::string geomobject(const ase_mesh &m, int number)
{
    const int nv = static_cast<int>(m.vertices.size()), nf = static_cast<int>(m.faces.size());
    std::string s = format("*GEOMOBJECT {\n\t*NODE_NAME \"Object%02d\"\n\t*NODE_TM {\n", number);
    s += format("\t\t*NODE_NAME \"Object%02d\"\n", number);
    s += "\t\t*INHERIT_POS 0 0 0\n\t\t*INHERIT_ROT 0 0 0\n\t\t*INHERIT_SCL 0 0 0\n"
         "\t\t*TM_ROW0 1.0000\t0.0000\t0.0000\n\t\t*TM_ROW1 0.0000\t1.0000\t0.0000\n"
         "\t\t*TM_ROW2 0.0000\t0.0000\t1.0000\n\t\t*TM_ROW3 0.0000\t0.0000\t0.0000\n"
         "\t\t*TM_POS 0.0000\t0.0000\t0.0000\n\t\t*TM_ROTAXIS 0.0000\t0.0000\t0.0000\n"
         "\t\t*TM_ROTANGLE 0.0000\n\t\t*TM_SCALE 1.0000\t1.0000\t1.0000\n"
         "\t\t*TM_SCALEAXIS 0.0000\t0.0000\t0.0000\n\t\t*TM_SCALEAXISANG 0.0000\n\t}\n";
    s += "\t*MESH {\n\t\t*TIMEVALUE 0\n";
    s += format("\t\t*MESH_NUMVERTEX %d\n\t\t*MESH_NUMFACES %d\n", nv, nf);
    s += "\t\t*MESH_VERTEX_LIST {\n";
    for (int k = 0; k < nv; k++) {
        // Only the order of the lines changes, not the numbering: with vertex_order {2, 0, 1} the
        // first line is numbered 2 and holds vertices[2]. A non-empty order needs at least nv
        // entries, each a valid index.
        const int i = m.vertex_order.empty() ? k : m.vertex_order[k];
        const auto &v = m.vertices[i];
        s += format("\t\t\t*MESH_VERTEX %4d\t%.4f\t%.4f\t%.4f\n", i, v[0], v[1], v[2]);
    }
    s += "\t\t}\n\t\t*MESH_FACE_LIST {\n";
    for (int i = 0; i < nf; i++) {
        const auto &f = m.faces[i];
        s += format("\t\t\t*MESH_FACE %4d:    A: %4d B: %4d C: %4d AB: %4d BC: %4d CA: %4d", i, f[0], f[1], f[2], 1, 1,
                    0);
        s += "\t *MESH_SMOOTHING 1 \t*MESH_MTLID 0\n";
    }
    s += "\t\t}\n";
    // One texture vertex per mesh vertex, so the face corners serve unchanged as texture indices
    // below.
    s += format("\t\t*MESH_NUMTVERTEX %d\n\t\t*MESH_TVERTLIST {\n", nv);
    for (int i = 0; i < nv; i++)
        s += format("\t\t\t*MESH_TVERT %d\t0.5000\t0.5000\t0.0000\n", i);
    s += format("\t\t}\n\t\t*MESH_NUMTVFACES %d\n\t\t*MESH_TFACELIST {\n", nf);
    for (int i = 0; i < nf; i++)
        s += format("\t\t\t*MESH_TFACE %d\t%d\t%d\t%d\n", i, m.faces[i][0], m.faces[i][1], m.faces[i][2]);
    s += "\t\t}\n\t\t*MESH_NORMALS {\n";
    for (int i = 0; i < nf; i++) {
        s += format("\t\t\t*MESH_FACENORMAL %d\t0.0000\t0.0000\t1.0000\n", i);
        for (int k = 0; k < 3; k++)
            s += format("\t\t\t\t*MESH_VERTEXNORMAL %d\t0.0000\t0.0000\t1.0000\n", m.faces[i][k]);
    }
    s += "\t\t}\n\t}\n\t*PROP_MOTIONBLUR 0\n\t*PROP_CASTSHADOW 1\n\t*PROP_RECVSHADOW 1\n\t*MATERIAL_REF 0\n}\n";
    return s;
}

}  // namespace

std::string ase_export(const std::vector<ase_mesh> &objects)
{
    std::string s = "*3DSMAX_ASCIIEXPORT\t200\n"
                    "*COMMENT \"AsciiExport Version  2.00 - Sun Nov 22 21:04:17 1998\"\n"
                    "*SCENE {\n\t*SCENE_FILENAME \"missile.max\"\n\t*SCENE_FIRSTFRAME 0\n"
                    "\t*SCENE_LASTFRAME 100\n\t*SCENE_FRAMESPEED 30\n\t*SCENE_TICKSPERFRAME 160\n"
                    "\t*SCENE_BACKGROUND_STATIC 0.0000\t0.0000\t0.0000\n"
                    "\t*SCENE_AMBIENT_STATIC 0.0431\t0.0431\t0.0431\n}\n"
                    "*MATERIAL_LIST {\n\t*MATERIAL_COUNT 1\n\t*MATERIAL 0 {\n"
                    "\t\t*MATERIAL_NAME \"Steel\"\n\t\t*MATERIAL_CLASS \"Standard\"\n\t}\n}\n";
    for (size_t i = 0; i < objects.size(); i++)
        s += geomobject(objects[i], static_cast<int>(i) + 1);
    return s;
}

// Vertices lie in rows of ten: number 23 is (3, 2, -11.5). Corners wrap round, so with 5 vertices
// face 4 is 4, 0, 1; count_v must not be zero when faces are wanted.
ase_mesh ase_grid_mesh(int count_v, int count_f)
{
    ase_mesh m;
    for (int i = 0; i < count_v; i++)
        m.vertices.push_back({static_cast<float>(i % 10), static_cast<float>(i / 10), -0.5f * i});
    for (int i = 0; i < count_f; i++)
        m.faces.push_back({i % count_v, (i + 1) % count_v, (i + 2) % count_v});
    return m;
}

temp_file::temp_file(const std::string &stem, const std::string &text)
{
    const char *dir = std::getenv("TMPDIR");
    // The process id keeps processes running at once apart; within one process, objects alive
    // together need different stems or they share a path.
    path = std::string(dir ? dir : "/tmp") + "/" + stem + "_" + std::to_string(getpid()) + ".ase";
    // The unnamed stream closes at the end of this statement, before the constructor returns.
    std::ofstream(path, std::ios::binary) << text;
}

temp_file::~temp_file() { unlink(path.c_str()); }
