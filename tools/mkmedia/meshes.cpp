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
constexpr int EARTH_SEGMENTS = 36;                       // around the polar axis
constexpr double BACKDROP_RADIUS = EARTH_RADIUS * 1.06;  // the highest land
constexpr int BACKDROP_SEGMENTS = 24, BACKDROP_RINGS = 12;
constexpr double EARTH_SQUASH = 0.857;  // the polar axis against the equator's
// A terrace every 4 degrees of latitude up to 56, where the globe itself
// turns away from the light enough; plain rings every 6 degrees above.
constexpr double TOOTH_DEGREES = 4, TERRACES_END_DEGREES = 56, POLAR_STEP_DEGREES = 6;
// Latitude of the normal of a terrace's face, at sea and on the highest land.
constexpr double SEA_NORMAL_DEGREES = 64, LAND_NORMAL_DEGREES = 40;
// How steeply the step from a face's upper end out to the next crest falls.
constexpr double STEP_TILT_DEGREES = 20;
// A face leaning so far that its step, tilted too, would stand level with it
// never meets the next crest.
static_assert(SEA_NORMAL_DEGREES + STEP_TILT_DEGREES < 90 && LAND_NORMAL_DEGREES + STEP_TILT_DEGREES < 90);

// Height above the sea as a fraction of the radius: continents stand on a
// shelf and carry rough ranges, the sea is a smooth sphere.
double relief(vec3 n)
{
    double h = fbm3(n.x * 1.7 + 11, n.y * 1.7 + 5, n.z * 1.7 + 3, 5, 1993);
    double land = smoothstep(0.52, 0.55, h);
    double ranges = smoothstep(0.57, 0.70, h);
    return 0.03 * land + 0.03 * ranges;
}

// A point of the northern half at longitude `lon`: its distance from the axis and height.
struct axial {
    double r, z;
};

axial crest(double lat_degrees, double lon)
{
    const double lat = lat_degrees * PI / 180;
    const vec3 d{det_cos(lat) * det_cos(lon), det_cos(lat) * det_sin(lon), det_sin(lat)};
    const double radius = EARTH_RADIUS * (1 + relief(d));
    return {radius * det_cos(lat), radius * det_sin(lat)};
}

// Where a face leaning up from crest `here`, its normal at `normal_degrees` of
// latitude, ends: so high that the step out to crest `next` falls towards it
// by STEP_TILT_DEGREES, facing in and away from the eye even where it is seen
// from below. A level step is seen edge on: the renderer culls it to holes or
// draws it as dark streaks. At `next` itself when the face reaches it anyway.
axial fall(axial here, axial next, double normal_degrees)
{
    const double lean = normal_degrees * PI / 180, tilt = STEP_TILT_DEGREES * PI / 180;
    const double tan_tilt = det_sin(tilt) / det_cos(tilt);
    const double along =
        ((next.z - here.z) + (next.r - here.r) * tan_tilt) / (det_cos(lean) - det_sin(lean) * tan_tilt);
    const axial end{here.r - along * det_sin(lean), here.z + along * det_cos(lean)};
    return end.r < next.r ? end : next;
}

// The northern half's rings, from the equator up, at longitude `lon`: each
// crest on the globe, from which a face leans up towards the pole, more at sea
// than on land, past the height of the next crest, then a step down and out
// to it; near the pole, plain rings on the globe.
std::vector<axial> northern_rings(double lon, double lon_mirror_sign)
{
    std::vector<axial> rings;
    double c = 0;
    for (; c < TERRACES_END_DEGREES; c += TOOTH_DEGREES) {
        const axial here = crest(c, lon), next = crest(c + TOOTH_DEGREES, lon);
        const double landness = (std::hypot(here.r, here.z) / EARTH_RADIUS - 1) / 0.06;
        const double normal = SEA_NORMAL_DEGREES + (LAND_NORMAL_DEGREES - SEA_NORMAL_DEGREES) * landness;
        rings.push_back(here);
        rings.push_back(fall(here, next, std::max(normal, c + TOOTH_DEGREES)));
    }
    for (; c < 90; c += POLAR_STEP_DEGREES)
        rings.push_back(crest(c, lon));
    rings.push_back(crest(90, lon));
    for (axial &a : rings)
        a.z *= lon_mirror_sign;
    return rings;
}

// Vertices and faces of a globe about the z axis from its rings, each given at
// every longitude (rings[k][i]: longitude k, ring i from the south pole to the
// north pole, whose first and last are the poles); returns its first face.
size_t add_globe(mesh &m, const std::vector<std::vector<axial>> &by_longitude)
{
    const size_t first_face = m.faces.size();
    const int segments = static_cast<int>(by_longitude.size());
    const size_t rings = by_longitude[0].size();
    std::vector<int> first;  // each ring's first vertex; the poles have one
    for (size_t i = 0; i < rings; i++) {
        first.push_back(static_cast<int>(m.verts.size()));
        const int count = i == 0 || i + 1 == rings ? 1 : segments;
        for (int k = 0; k < count; k++) {
            const double lon = 2 * PI * k / segments;
            const axial a = by_longitude[static_cast<size_t>(k)][i];
            add_vertex(m, {a.r * det_cos(lon), a.r * det_sin(lon), a.z});
        }
    }
    for (size_t i = 0; i + 1 < rings; i++) {
        const int s0 = first[i], s1 = first[i + 1];
        for (int k = 0; k < segments; k++) {
            const int k1 = (k + 1) % segments;
            if (i == 0)
                m.faces.push_back({s0, s1 + k1, s1 + k});
            else if (i + 2 == rings)
                m.faces.push_back({s0 + k, s0 + k1, s1});
            else {
                m.faces.push_back({s0 + k, s0 + k1, s1 + k1});
                m.faces.push_back({s0 + k, s1 + k1, s1 + k});
            }
        }
    }
    return first_face;
}

}  // namespace

// The globe turns about its polar axis z, which the show keeps upright, so it
// is seen from its equator and lit from almost where it is seen. The renderer
// adds that light to every channel of one base colour, so sea and land can
// differ only in how their faces lean, and a smooth sphere burns to white over
// a third of its disc. Terraces along the parallels lean every face that can
// be seen towards a pole, the sea's more steeply than the land's: the sea
// shows darker, the land brighter, and no face ever turns to the light enough
// to burn. The steps between terraces face in, away from the eye.
//
// Seen edge on at the rim, the terraces are teeth. Behind them a smooth sphere
// as large as the highest land is wound inward: only its far half is drawn, as
// the inside of a bowl, which the terraces hide except at the rim, where it
// fills the gaps between the teeth with the dark of a face turned from the
// light. The rim is that sphere's round outline.
//
// The polar axis is squashed so that the globe looks round on a 4:3 display,
// where a pixel of the 320x200 screen is 1.2 times taller than wide.
mesh make_earth()
{
    mesh m{"earth", {}, {}};
    std::vector<std::vector<axial>> terraces;
    for (int k = 0; k < EARTH_SEGMENTS; k++) {
        const double lon = 2 * PI * k / EARTH_SEGMENTS;
        std::vector<axial> south = northern_rings(lon, -1), north = northern_rings(lon, 1);
        std::vector<axial> all(south.rbegin(), south.rend() - 1);  // the equator once
        all.insert(all.end(), north.begin(), north.end());
        terraces.push_back(all);
    }
    orient_outward(m, add_globe(m, terraces), m.faces.size());

    std::vector<std::vector<axial>> backdrop(BACKDROP_SEGMENTS);
    for (std::vector<axial> &rings : backdrop)
        for (int i = 0; i <= BACKDROP_RINGS; i++) {
            const double lat = PI * i / BACKDROP_RINGS - PI / 2;
            rings.push_back({BACKDROP_RADIUS * det_cos(lat), BACKDROP_RADIUS * det_sin(lat)});
        }
    const size_t inside = add_globe(m, backdrop);
    orient_outward(m, inside, m.faces.size());
    for (size_t f = inside; f < m.faces.size(); f++)
        std::swap(m.faces[f].b, m.faces[f].c);

    for (vec3 &v : m.verts)
        v.z *= EARTH_SQUASH;
    return m;
}
