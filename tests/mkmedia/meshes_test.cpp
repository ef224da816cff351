// The three ASE files as an ASE reader sees them: the exporter's layout,
// counts the show can read, closed solids wound outward, so that under the
// renderer's rule (drawn when the camera-space z of (Pb-Pa)x(Pc-Pa) is >= 0)
// the viewer sees their outside in every turn, and sizes that fill the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <string>

#include "media_reading.h"

namespace {

struct mesh_case {
    const char *name;
    double depth;           // camera depth where the scenes turn it
    double min_px, max_px;  // its largest extent on screen there
};

const mesh_case MESHES[] = {
    {"n_3d_mi2.ase", 712, 120, 200},  // tumbling in front of the streaks
    {"n_3d_mi2.ase", 512, 150, 210},  // and swinging in the closing pair
    {"n_3d_mi3.ase", 512, 120, 240},  // the closing pair
    {"n_3d_ear.ase", 912, 130, 195},  // before the phasers
};

mesh load(const char *name)
{
    std::vector<uint8_t> bytes = read_bytes(data_path(name));
    std::vector<std::string> problems;
    mesh m = parse_ase(std::string(bytes.begin(), bytes.end()), problems);
    for (const std::string &p : problems)
        ADD_FAILURE() << name << ": " << p;
    return m;
}

// Parts that share no vertex, each listed by its faces.
std::vector<std::vector<size_t>> parts(const mesh &m)
{
    std::vector<int> parent(m.verts.size());
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](int v) {
        while (parent[static_cast<size_t>(v)] != v)
            v = parent[static_cast<size_t>(v)] = parent[static_cast<size_t>(parent[static_cast<size_t>(v)])];
        return v;
    };
    for (const triangle &t : m.faces) {
        parent[static_cast<size_t>(root(t.b))] = root(t.a);
        parent[static_cast<size_t>(root(t.c))] = root(t.a);
    }
    std::map<int, std::vector<size_t>> by_root;
    for (size_t i = 0; i < m.faces.size(); i++)
        by_root[root(m.faces[i].a)].push_back(i);
    std::vector<std::vector<size_t>> out;
    for (auto &[r, faces] : by_root)
        out.push_back(faces);
    return out;
}

double volume6(const mesh &m, const std::vector<size_t> &faces)
{
    double v = 0;
    for (size_t i : faces) {
        const triangle &t = m.faces[i];
        v += dot(m.verts[static_cast<size_t>(t.a)],
                 cross(m.verts[static_cast<size_t>(t.b)], m.verts[static_cast<size_t>(t.c)]));
    }
    return v;
}

// The earth's parts: the terraced globe, wound outward, and the smooth sphere
// behind it, wound inward (drawn as the inside of a bowl, it rounds the rim).
struct earth_parts {
    std::vector<size_t> globe, backdrop;
};

earth_parts split_earth(const mesh &m)
{
    earth_parts e;
    for (const std::vector<size_t> &faces : parts(m))
        (volume6(m, faces) > 0 ? e.globe : e.backdrop)
            .insert((volume6(m, faces) > 0 ? e.globe : e.backdrop).end(), faces.begin(), faces.end());
    return e;
}

std::vector<int> vertices_of(const mesh &m, const std::vector<size_t> &faces)
{
    std::vector<int> v;
    for (size_t i : faces)
        v.insert(v.end(), {m.faces[i].a, m.faces[i].b, m.faces[i].c});
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

double extent(const mesh &m)
{
    double lo[3] = {1e9, 1e9, 1e9}, hi[3] = {-1e9, -1e9, -1e9};
    for (const vec3 &v : m.verts) {
        double c[3] = {v.x, v.y, v.z};
        for (int k = 0; k < 3; k++)
            lo[k] = std::min(lo[k], c[k]), hi[k] = std::max(hi[k], c[k]);
    }
    return std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
}

}  // namespace

TEST(MediaMeshes, CountsAndIndicesSuitTheReader)
{
    for (const mesh_case &c : MESHES) {
        mesh m = load(c.name);
        EXPECT_LT(m.verts.size(), 10000u) << c.name << ": counts are read from 4 characters";
        EXPECT_GE(m.faces.size(), 200u) << c.name;
        EXPECT_LE(m.faces.size(), 6000u) << c.name << ": the renderer draws every face every frame";
        for (const triangle &t : m.faces)
            for (int v : {t.a, t.b, t.c})
                ASSERT_TRUE(v >= 0 && v < static_cast<int>(m.verts.size())) << c.name << ": vertex " << v;
    }
}

// Every edge is crossed once in each direction: closed surfaces, wound consistently.
TEST(MediaMeshes, SolidsAreClosedAndConsistentlyWound)
{
    for (const mesh_case &c : MESHES) {
        mesh m = load(c.name);
        std::map<std::pair<int, int>, int> edges;
        for (const triangle &t : m.faces)
            for (auto [a, b] : {std::pair{t.a, t.b}, {t.b, t.c}, {t.c, t.a}})
                edges[{a, b}]++;
        for (auto &[edge, n] : edges) {
            EXPECT_EQ(n, 1) << c.name << ": edge " << edge.first << "-" << edge.second << " used twice the same way";
            EXPECT_EQ(edges.count({edge.second, edge.first}), 1u)
                << c.name << ": open edge " << edge.first << "-" << edge.second;
        }
    }
}

// Every solid is wound outward but the earth's backdrop, which is wound inward
// and holds the rest of the earth inside it, so that it shows only at the rim.
TEST(MediaMeshes, EverySolidIsWoundOutward)
{
    for (const mesh_case &c : MESHES) {
        mesh m = load(c.name);
        std::vector<std::vector<size_t>> solids = parts(m);
        EXPECT_GE(solids.size(), 1u);
        int inward = 0;
        for (const std::vector<size_t> &faces : solids)
            inward += volume6(m, faces) < 0;
        EXPECT_EQ(inward, std::string(c.name) == "n_3d_ear.ase" ? 1 : 0) << c.name << ": parts wound inward";
    }
    mesh earth = load("n_3d_ear.ase");
    earth_parts e = split_earth(earth);
    ASSERT_FALSE(e.backdrop.empty());
    auto widest = [&earth](const std::vector<size_t> &faces) {
        double r = 0;
        for (int v : vertices_of(earth, faces))
            r = std::max(r, std::hypot(earth.verts[static_cast<size_t>(v)].x, earth.verts[static_cast<size_t>(v)].y));
        return r;
    };
    EXPECT_GE(widest(e.backdrop) * 1.01, widest(e.globe)) << "the globe reaches out of its backdrop";
}

TEST(MediaMeshes, MissilesHaveBodyAndFinsAndDiffer)
{
    mesh m2 = load("n_3d_mi2.ase"), m3 = load("n_3d_mi3.ase");
    EXPECT_GE(parts(m2).size(), 5u) << "a body and at least four fins";
    EXPECT_GE(parts(m3).size(), 4u) << "a body and at least three fins";
    EXPECT_NE(m2.verts.size(), m3.verts.size());
    EXPECT_NE(extent(m2), extent(m3));
}

// The earth is turned a quarter about x, so that (x, y, z) shows at
// (x, -z, y), and then turns about the screen's vertical. Its colour is the
// base (50, 25, 150) plus the light factor times 255 in every channel, and a
// factor of 0.8 or more burns it to near white. Over a whole turn, with each
// face weighed by the area it covers on screen: few of it burns, much of it is
// sea (faces whose highest corner is at the lowest height), and away from the
// poles, which turn from the light anyway, the sea shows darker than the land.
TEST(MediaMeshes, EarthReadsAsAGlobeUnderItsLight)
{
    constexpr double NEAR_WHITE = 0.8, WHITE_SHARE_MAX = 0.15, SEA_SHARE_MIN = 0.4;
    constexpr double MID_LATITUDES = 0.75;  // sine of the latitude where the poles' caps begin
    const vec3 light{-0.24077171, -0.120385855, 0.96308684};
    mesh m = load("n_3d_ear.ase");
    const earth_parts e = split_earth(m);
    // the polar axis is squashed for the display's tall pixels: measure the
    // globe's heights and its light with it unsquashed (the light factor as
    // the show draws it is checked on its frames)
    double equator = 0, pole = 0;
    for (int v : vertices_of(m, e.backdrop)) {
        equator = std::max(equator, std::abs(m.verts[static_cast<size_t>(v)].x));
        pole = std::max(pole, std::abs(m.verts[static_cast<size_t>(v)].z));
    }
    ASSERT_GT(pole, 0);
    for (vec3 &v : m.verts)
        v.z *= equator / pole;
    m.faces = [&] {
        std::vector<triangle> globe;
        for (size_t i : e.globe)
            globe.push_back(m.faces[i]);
        return globe;
    }();
    std::vector<double> top(m.faces.size());
    for (size_t i = 0; i < m.faces.size(); i++) {
        const triangle &t = m.faces[i];
        top[i] = std::max({length(m.verts[static_cast<size_t>(t.a)]), length(m.verts[static_cast<size_t>(t.b)]),
                           length(m.verts[static_cast<size_t>(t.c)])});
    }
    const double sea_level = *std::min_element(top.begin(), top.end());
    for (int step = 0; step < 16; step++) {
        const double a = step * 2 * 3.14159265358979 / 16, ca = std::cos(a), sa = std::sin(a);
        double seen = 0, burnt = 0, sea_seen = 0, sea = 0, sea_light = 0, land = 0, land_light = 0;
        for (size_t i = 0; i < m.faces.size(); i++) {
            const vec3 n0 = face_normal(m, m.faces[i]);
            if (length(n0) == 0)
                continue;  // a flat step of no width draws nothing
            const vec3 turned{n0.x, -n0.z, n0.y};
            const vec3 n =
                vec3{ca * turned.x + sa * turned.z, turned.y, -sa * turned.x + ca * turned.z} * (1 / length(turned));
            if (n.z <= 0)
                continue;
            const double area = length(face_normal(m, m.faces[i])) / 2 * n.z, f = std::max(0.0, dot(n, light));
            seen += area;
            burnt += f >= NEAR_WHITE ? area : 0;
            const bool at_sea = top[i] < sea_level + 0.5;
            sea_seen += at_sea ? area : 0;
            const triangle &t = m.faces[i];
            if (std::abs(m.verts[static_cast<size_t>(t.a)].z) > MID_LATITUDES * sea_level)
                continue;
            (at_sea ? sea : land) += area;
            (at_sea ? sea_light : land_light) += area * f;
        }
        EXPECT_LE(burnt / seen, WHITE_SHARE_MAX) << "turned " << step << "/16";
        EXPECT_GT(sea_seen / seen, SEA_SHARE_MIN) << "turned " << step << "/16";
        EXPECT_LT(sea_light / sea + 0.04, land_light / land) << "turned " << step << "/16: the sea is darker";
    }
}

TEST(MediaMeshes, EachFillsAGoodPartOfTheScreenWhereItIsShown)
{
    for (const mesh_case &c : MESHES) {
        double px = extent(load(c.name)) * 512 / c.depth;
        EXPECT_GE(px, c.min_px) << c.name;
        EXPECT_LE(px, c.max_px) << c.name;
    }
}
