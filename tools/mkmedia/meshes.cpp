#include "meshes.h"

#include <cmath>
#include <map>
#include <utility>

#include "det_math.h"

namespace {

// A point of a body of revolution about the y axis; y grows towards the tail.
struct profile_point {
    double y, r;
};

// A set of equal flat fins around the body, from the root line at radius
// `root_r` out to the tip line `span` further.
struct fin_set {
    int count;
    double first_angle;  // radians, about y
    double root_front, root_back, tip_front, tip_back;
    double root_r, span, thickness;
};

// Faces a, b, c in the order that makes them face away from `inside`.
void add_facing(mesh &m, int a, int b, int c, vec3 inside)
{
    triangle t{a, b, c};
    vec3 centre =
        (m.verts[static_cast<size_t>(a)] + m.verts[static_cast<size_t>(b)] + m.verts[static_cast<size_t>(c)]) *
        (1.0 / 3);
    if (dot(face_normal(m, t), centre - inside) < 0)
        t = {a, c, b};
    m.faces.push_back(t);
}

int add_vertex(mesh &m, vec3 v)
{
    m.verts.push_back(v);
    return static_cast<int>(m.verts.size() - 1);
}

// Rings of `segments` vertices, a single vertex where the radius is 0; the
// first and last points must have radius 0 so that the body is closed.
void add_body(mesh &m, const std::vector<profile_point> &profile, int segments)
{
    size_t first_face = m.faces.size();
    std::vector<int> ring_start;
    for (const profile_point &p : profile) {
        ring_start.push_back(static_cast<int>(m.verts.size()));
        if (p.r == 0) {
            add_vertex(m, {0, p.y, 0});
            continue;
        }
        for (int k = 0; k < segments; k++) {
            double a = 2 * PI * k / segments;
            add_vertex(m, {p.r * det_cos(a), p.y, p.r * det_sin(a)});
        }
    }
    for (size_t i = 0; i + 1 < profile.size(); i++) {
        int s0 = ring_start[i], s1 = ring_start[i + 1];
        for (int k = 0; k < segments; k++) {
            int k1 = (k + 1) % segments;
            if (profile[i].r == 0)
                m.faces.push_back({s0, s1 + k, s1 + k1});
            else if (profile[i + 1].r == 0)
                m.faces.push_back({s0 + k, s1, s0 + k1});
            else {
                m.faces.push_back({s0 + k, s1 + k, s1 + k1});
                m.faces.push_back({s0 + k, s1 + k1, s0 + k1});
            }
        }
    }
    orient_outward(m, first_face, m.faces.size());
}

// Each fin is a thin convex slab: its outline swept across its thickness.
void add_fins(mesh &m, const fin_set &f)
{
    for (int n = 0; n < f.count; n++) {
        double a = f.first_angle + 2 * PI * n / f.count;
        vec3 out{det_cos(a), 0, det_sin(a)}, side{-det_sin(a), 0, det_cos(a)};
        vec3 outline[4] = {
            out * f.root_r + vec3{0, f.root_front, 0}, out * (f.root_r + f.span) + vec3{0, f.tip_front, 0},
            out * (f.root_r + f.span) + vec3{0, f.tip_back, 0}, out * f.root_r + vec3{0, f.root_back, 0}};
        int v[8];
        vec3 centre{0, 0, 0};
        for (int k = 0; k < 4; k++) {
            v[k] = add_vertex(m, outline[k] + side * (f.thickness / 2));
            v[k + 4] = add_vertex(m, outline[k] - side * (f.thickness / 2));
            centre = centre + outline[k] * 0.25;
        }
        add_facing(m, v[0], v[1], v[2], centre);
        add_facing(m, v[0], v[2], v[3], centre);
        add_facing(m, v[4], v[5], v[6], centre);
        add_facing(m, v[4], v[6], v[7], centre);
        for (int k = 0; k < 4; k++) {
            int k1 = (k + 1) % 4;
            add_facing(m, v[k], v[k1], v[k1 + 4], centre);
            add_facing(m, v[k], v[k1 + 4], v[k + 4], centre);
        }
    }
}

// A nose from its tip at `tip_y` to full radius `r` at `base_y`: a round one is
// a quarter ellipse, a pointed one a parabola.
void add_nose(std::vector<profile_point> &profile, double tip_y, double base_y, double r, int steps, bool round)
{
    profile.push_back({tip_y, 0});
    for (int i = 1; i <= steps; i++) {
        double t = static_cast<double>(i) / steps;
        if (round)
            profile.push_back({base_y - (base_y - tip_y) * det_cos(t * PI / 2), r * det_sin(t * PI / 2)});
        else
            profile.push_back({tip_y + (base_y - tip_y) * t, r * t * (2 - t)});
    }
}

}  // namespace

// 198 units long: 142 pixels tumbling at depth -712, the screen's height at -512.
constexpr double MISSILE2_SCALE = 0.9;

mesh make_missile2()
{
    mesh m{"missile_mk2", {}, {}};
    std::vector<profile_point> profile;
    add_nose(profile, -110, -50, 18, 7, false);
    for (profile_point p : {profile_point{-20, 18},
                            {-16, 20},
                            {-12, 20},
                            {-8, 18},
                            {60, 18},
                            {80, 17},
                            {94, 14},
                            {100, 15},
                            {106, 17},
                            {110, 17},
                            {110, 0}})
        profile.push_back(p);
    add_body(m, profile, 16);
    add_fins(m, {4, PI / 4, 56, 92, 84, 102, 17, 36, 3});
    add_fins(m, {4, PI / 4, -44, -30, -38, -30, 17, 12, 2});
    for (vec3 &v : m.verts)
        v = v * MISSILE2_SCALE;
    return m;
}

mesh make_missile3()
{
    mesh m{"rocket_mk3", {}, {}};
    std::vector<profile_point> profile;
    add_nose(profile, -90, -50, 26, 6, true);
    for (profile_point p :
         {profile_point{-10, 26}, {-6, 30}, {4, 30}, {8, 26}, {62, 26}, {72, 22}, {78, 24}, {90, 24}, {90, 0}})
        profile.push_back(p);
    add_body(m, profile, 12);
    add_fins(m, {3, PI / 2, 20, 70, 66, 78, 25, 34, 4});
    return m;
}

namespace {

constexpr double EARTH_RADIUS = 142;
constexpr int GEODESIC_LEVELS = 3;  // 20 * 4^3 = 1,280 faces

int midpoint(mesh &m, std::map<std::pair<int, int>, int> &cache, int a, int b)
{
    std::pair<int, int> key{std::min(a, b), std::max(a, b)};
    auto found = cache.find(key);
    if (found != cache.end())
        return found->second;
    vec3 v = (m.verts[static_cast<size_t>(a)] + m.verts[static_cast<size_t>(b)]) * 0.5;
    int i = add_vertex(m, v * (1 / length(v)));
    cache[key] = i;
    return i;
}

mesh unit_geodesic_sphere(int levels)
{
    const double t = (1 + std::sqrt(5.0)) / 2;
    mesh m{"earth", {}, {}};
    for (vec3 v : {vec3{-1, t, 0},
                   {1, t, 0},
                   {-1, -t, 0},
                   {1, -t, 0},
                   {0, -1, t},
                   {0, 1, t},
                   {0, -1, -t},
                   {0, 1, -t},
                   {t, 0, -1},
                   {t, 0, 1},
                   {-t, 0, -1},
                   {-t, 0, 1}})
        add_vertex(m, v * (1 / length(v)));
    const int icosahedron[20][3] = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                                    {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                                    {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (const auto &f : icosahedron)
        add_facing(m, f[0], f[1], f[2], {0, 0, 0});
    for (int level = 0; level < levels; level++) {
        std::map<std::pair<int, int>, int> cache;
        std::vector<triangle> finer;
        for (triangle f : m.faces) {
            int ab = midpoint(m, cache, f.a, f.b), bc = midpoint(m, cache, f.b, f.c), ca = midpoint(m, cache, f.c, f.a);
            finer.insert(finer.end(), {{f.a, ab, ca}, {f.b, bc, ab}, {f.c, ca, bc}, {ab, bc, ca}});
        }
        m.faces = finer;
    }
    return m;
}

// Height above the sea as a fraction of the radius: continents stand on a
// shelf and carry rough ranges, the sea is a smooth sphere.
double relief(vec3 n)
{
    double h = fbm3(n.x * 1.7 + 11, n.y * 1.7 + 5, n.z * 1.7 + 3, 5, 1993);
    double land = smoothstep(0.52, 0.55, h);
    double ranges = smoothstep(0.57, 0.70, h);
    return 0.07 * land + 0.07 * ranges;
}

}  // namespace

mesh make_earth()
{
    mesh m = unit_geodesic_sphere(GEODESIC_LEVELS);
    for (vec3 &v : m.verts)
        v = v * (EARTH_RADIUS * (1 + relief(v)));
    return m;
}
