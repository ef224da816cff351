/*
 * Works out which way triangles face and how closed surfaces are wound, and turns a finished mesh
 * into ASCII Scene Export text. Normals and winding rest on one rule, the cross product taken over
 * a, b, c in order, so a mesh has to be oriented before it is encoded if its written normals are
 * to point outward. The encoder builds a single string, appending line by line. Face indices are
 * used as they come, so each must be a valid position in verts.
 */
#include "mesh.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

vec3 operator+(vec3 a, vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
vec3 operator-(vec3 a, vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
vec3 operator*(vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
vec3 cross(vec3 a, vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(vec3 a, vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double length(vec3 a) { return std::sqrt(dot(a, a)); }

// The result is not of unit length: its length is twice the triangle's area, and it is zero when
// the corners lie on one line. For corners (0,0,0), (1,0,0), (0,1,0) it is (0,0,1).
vec3 face_normal(const mesh &m, const triangle &t)
{
    vec3 pa = m.verts[static_cast<size_t>(t.a)];
    return cross(m.verts[static_cast<size_t>(t.b)] - pa, m.verts[static_cast<size_t>(t.c)] - pa);
}

// Each face adds the signed volume of the tetrahedron it forms with the origin; on a closed
// surface the parts outside the solid cancel, wherever the origin lies. For the corner tetrahedron
// with vertices at the origin and at 1 on each axis, the three faces through the origin add 0 and
// the outward fourth adds 1, six times its volume of 1/6. An open surface gives a number that
// depends on its position.
double signed_volume6(const mesh &m, size_t first, size_t last)
{
    double v = 0;
    for (size_t i = first; i < last; i++) {
        const triangle &t = m.faces[i];
        v += dot(m.verts[static_cast<size_t>(t.a)],
                 cross(m.verts[static_cast<size_t>(t.b)], m.verts[static_cast<size_t>(t.c)]));
    }
    return v;
}

void orient_outward(mesh &m, size_t first, size_t last)
{
    // One sign decides for the whole range, so its faces must already be wound consistently with
    // each other. An empty range or a zero volume changes nothing.
    if (signed_volume6(m, first, last) < 0)
        for (size_t i = first; i < last; i++) {
            // Exchanging two corners negates the cross product and keeps the same triangle.
            int b = m.faces[i].b;
            m.faces[i].b = m.faces[i].c;
            m.faces[i].c = b;
        }
}

namespace {

// Declared apart from its definition to carry the attribute, which lets the compiler check the
// arguments from the third on against the format.
void line(std::string &out, const char *format, ...) __attribute__((format(printf, 2, 3)));

void line(std::string &out, const char *format, ...)
{
    char buf[256];
    va_list args;
    va_start(args, format);
    // Text past 255 characters is cut here; the newline is added afterwards, so even a cut line
    // still ends properly.
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    out += buf;
    out += '\n';
}

// An identity transform: the vertices are written in their final coordinates, with no placement
// left for a reader to apply.
void node_tm(std::string &out, const std::string &name)
{
    line(out, "\t*NODE_TM {");
    line(out, "\t\t*NODE_NAME \"%s\"", name.c_str());
    line(out, "\t\t*INHERIT_POS 0 0 0");
    line(out, "\t\t*INHERIT_ROT 0 0 0");
    line(out, "\t\t*INHERIT_SCL 0 0 0");
    line(out, "\t\t*TM_ROW0 1.0000\t0.0000\t0.0000");
    line(out, "\t\t*TM_ROW1 0.0000\t1.0000\t0.0000");
    line(out, "\t\t*TM_ROW2 0.0000\t0.0000\t1.0000");
    line(out, "\t\t*TM_ROW3 0.0000\t0.0000\t0.0000");
    line(out, "\t\t*TM_POS 0.0000\t0.0000\t0.0000");
    line(out, "\t\t*TM_ROTAXIS 0.0000\t0.0000\t0.0000");
    line(out, "\t\t*TM_ROTANGLE 0.0000");
    line(out, "\t\t*TM_SCALE 1.0000\t1.0000\t1.0000");
    line(out, "\t\t*TM_SCALEAXIS 0.0000\t0.0000\t0.0000");
    line(out, "\t\t*TM_SCALEAXISANG 0.0000");
    line(out, "\t}");
}

// The AB/BC/CA flags say whether an edge is drawn in the editor; ours all are.
constexpr int EDGE_VISIBLE = 1;

// Rounds away the sign of values that print as zero, as exporters do.
double tidy(double v) { return v > -0.00005 && v < 0.00005 ? 0.0 : v; }

void face_list(std::string &out, const mesh &m)
{
    line(out, "\t\t*MESH_FACE_LIST {");
    for (size_t i = 0; i < m.faces.size(); i++) {
        const triangle &t = m.faces[i];
        line(out,
             "\t\t\t*MESH_FACE %4zu:    A: %4d B: %4d C: %4d AB: %4d BC: %4d CA: %4d\t *MESH_SMOOTHING 1 \t*MESH_MTLID "
             "0",
             i, t.a, t.b, t.c, EDGE_VISIBLE, EDGE_VISIBLE, EDGE_VISIBLE);
    }
    line(out, "\t\t}");
}

// Flat shading: the face's own normal is repeated for its three corners, so a vertex shared by
// several faces is listed with a different normal under each.
void normals(std::string &out, const mesh &m)
{
    line(out, "\t\t*MESH_NORMALS {");
    for (size_t i = 0; i < m.faces.size(); i++) {
        const triangle &t = m.faces[i];
        vec3 n = face_normal(m, t);
        double len = length(n);
        // A face without area has no direction; its zero normal is kept instead of being divided
        // by zero.
        n = len > 0 ? n * (1 / len) : n;
        line(out, "\t\t\t*MESH_FACENORMAL %zu\t%.4f\t%.4f\t%.4f", i, tidy(n.x), tidy(n.y), tidy(n.z));
        for (int v : {t.a, t.b, t.c})
            line(out, "\t\t\t\t*MESH_VERTEXNORMAL %d\t%.4f\t%.4f\t%.4f", v, tidy(n.x), tidy(n.y), tidy(n.z));
    }
    line(out, "\t\t}");
}

}  // namespace

std::string encode_ase(const mesh &m)
{
    std::string out;
    line(out, "*3DSMAX_ASCIIEXPORT\t200");
    line(out, "*COMMENT \"AsciiExport Version  2,00 - plonkavia mkmedia\"");
    line(out, "*SCENE {");
    line(out, "\t*SCENE_FILENAME \"%s.max\"", m.name.c_str());
    line(out, "\t*SCENE_FIRSTFRAME 0");
    line(out, "\t*SCENE_LASTFRAME 100");
    line(out, "\t*SCENE_FRAMESPEED 30");
    line(out, "\t*SCENE_TICKSPERFRAME 160");
    line(out, "\t*SCENE_BACKGROUND_STATIC 0.0000\t0.0000\t0.0000");
    line(out, "\t*SCENE_AMBIENT_STATIC 0.0000\t0.0000\t0.0000");
    line(out, "}");
    line(out, "*MATERIAL_LIST {");
    line(out, "\t*MATERIAL_COUNT 0");
    line(out, "}");
    line(out, "*GEOMOBJECT {");
    line(out, "\t*NODE_NAME \"%s\"", m.name.c_str());
    node_tm(out, m.name);
    line(out, "\t*MESH {");
    line(out, "\t\t*TIMEVALUE 0");
    line(out, "\t\t*MESH_NUMVERTEX %zu", m.verts.size());
    line(out, "\t\t*MESH_NUMFACES %zu", m.faces.size());
    line(out, "\t\t*MESH_VERTEX_LIST {");
    for (size_t i = 0; i < m.verts.size(); i++)
        line(out, "\t\t\t*MESH_VERTEX %4zu\t%.4f\t%.4f\t%.4f", i, tidy(m.verts[i].x), tidy(m.verts[i].y),
             tidy(m.verts[i].z));
    line(out, "\t\t}");
    face_list(out, m);
    line(out, "\t\t*MESH_NUMTVERTEX 0");
    normals(out, m);
    line(out, "\t}");
    line(out, "\t*PROP_MOTIONBLUR 0");
    line(out, "\t*PROP_CASTSHADOW 1");
    line(out, "\t*PROP_RECVSHADOW 1");
    line(out, "\t*WIREFRAME_COLOR 0.6000\t0.6000\t0.6000");
    line(out, "}");
    return out;
}
