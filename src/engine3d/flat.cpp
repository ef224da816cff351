// The flat-shaded renderer: one light factor per face, back faces dropped,
// triangles scan-converted into 200-row edge tables and filled span by span
// against a shared depth buffer. Spans are half-open, so a triangle's bottom
// row and right end are never filled, and column 319 is never drawn.
#include "engine3d/flat.h"

#include "core/screen.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine3d/lanes.h"
#include "engine3d/matrix.h"
#include "engine3d/prepass.h"
#include "engine3d/project.h"

namespace {

constexpr float FAR_DEPTH = -32000.0f;  // the cleared depth, also the far limit
constexpr float NEAR_LIMIT = -64.0f;    // nothing nearer than 64 units is drawn

// Lane blocks may run past a span's end by LANES - 1 depths (written back as
// they were), also on the last row.
float zbuffer_storage[SCREEN_W * SCREEN_H + LANES - 1];

}  // namespace

float *zbuffer = zbuffer_storage;
double w2c_mat[4][4] = {
    {1, 0, 0, 0},
    {0, 1, 0, 0},
    {0, 0, 1, -FOCAL},
    {0, 0, 0, 1},
};
int ledge[SCREEN_H], redge[SCREEN_H];
float lz[SCREEN_H], rz[SCREEN_H];

void init_zbuffer() { std::fill_n(zbuffer, SCREEN_W * SCREEN_H, FAR_DEPTH); }

void xchg(int &a, int &b) { std::swap(a, b); }

namespace {

// One triangle edge stepped row by row from its upper end: the column and
// depth at the current row. Its steps are divided out even for an edge of
// one row (never stepped): both divisions share the divisor, in one vector.
struct edge_walk {
    float x, z, mx, dz;

    edge_walk(float x1, float y1, float z1, float x2, float y2, float z2) : x(x1), z(z1)
    {
        const double rows = double{y1} - y2;
        const double2 steps = double2{double{x1} - x2, double{z1} - z2} / double2{rows, rows};
        mx = static_cast<float>(steps[0]);
        dz = static_cast<float>(steps[1]);
    }
    template <typename C>
    edge_walk(const C &a, const C &b) : edge_walk(a.x, a.y, a.z, b.x, b.y, b.z)
    {
    }

    void step()
    {
        x += mx;
        z += dz;
    }
};

// Where putpixel would put pixels: inside the clip rectangle, worked out once
// a drawing rather than once a span.
struct span_target {
    BITMAP *bmp;
    int left, right, top, bottom;
    bool whole_screen;  // 32-bit rows of 320 pixels at least, none clipped

    explicit span_target(BITMAP *b)
        : bmp(b), left(std::max(b->cl, 0)), right(std::min(b->cr, b->w)), top(std::max(b->ct, 0)),
          bottom(std::min(b->cb, b->h)),
          whole_screen(b->depth == 32 && left == 0 && top == 0 && right >= SCREEN_W && bottom >= SCREEN_H)
    {
    }
};

// The pixels of one row: 32-bit targets are written straight into the row,
// other depths through putpixel.
struct row_writer {
    const span_target &to;
    int y, colour;
    uint32_t *row;

    row_writer(const span_target &t, int y_, int c)
        : to(t), y(y_), colour(c), row(t.bmp->depth == 32 && y >= t.top && y < t.bottom ? row32(t.bmp, y) : nullptr)
    {
    }

    // True when columns x1..x2-1 go straight into the row, and so may the
    // whole lane blocks that cover them (their columns past x2 written back
    // as they were).
    bool takes_blocks(int x1, int x2) const
    {
        return row && x1 >= to.left && x2 <= to.right && x2 + LANES - 1 <= to.bmp->w;
    }

    void set(int x)
    {
        if (to.bmp->depth != 32)
            putpixel(to.bmp, x, y, colour);
        else if (row && x >= to.left && x < to.right)
            row[x] = static_cast<uint32_t>(colour);
    }
};

// A span four pixels at a time: lane k holds the depth of the k-th pixel,
// z1 with dz added k times, one addition after the other as a pixel loop
// steps (a lane also takes + 0 after its own additions, which changes no
// value, at most the sign of a zero, and a zero is never nearer than the near
// limit). Every lane of the block is written back, kept or replaced, so the
// pixels cost no branch; with n below 1 nothing changes.
void fill_blocks(float *depth, uint32_t *row, int n, float z, float dz, uint32_t colour)
{
    const float4 step = {dz, dz, dz, dz};
    const uint4 fill = {colour, colour, colour, colour};
    for (;; depth += LANES, row += LANES) {
        float4 v = {z, z, z, z};
        v += lanes_from(step, 1);
        v += lanes_from(step, 2);
        v += lanes_from(step, 3);
        float4 kept;
        std::memcpy(&kept, depth, sizeof kept);
        const int4 nearer = (v > kept) & (v < NEAR_LIMIT) & (LANE_INDEX < n);
        kept = select(nearer, v, kept);
        std::memcpy(depth, &kept, sizeof kept);
        uint4 pixels;
        std::memcpy(&pixels, row, sizeof pixels);
        pixels = select(nearer, fill, pixels);
        std::memcpy(row, &pixels, sizeof pixels);
        n -= LANES;
        if (n <= 0)
            return;
        z = v[LANES - 1] + dz;
    }
}

// The span's step is used only between pixels: a one-pixel span's is never used.
inline void fill_span(int x1, int x2, float z1, float z2, int y, type_col c, const span_target &where)
{
    if (y > LAST_ROW || y < 0 || x2 < 0 || x1 > LAST_COLUMN)
        return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, LAST_COLUMN);
    if (x2 <= x1)
        return;
    const int n = x2 - x1;
    const float dz = static_cast<float>((double{z2} - z1) / n);
    row_writer pixels(where, y, (c.R << 16) + (c.G << 8) + c.B);
    float *depth = zbuffer + y * SCREEN_W;
    if (n > 0 && pixels.takes_blocks(x1, x2)) {
        fill_blocks(depth + x1, pixels.row + x1, n, z1, dz, static_cast<uint32_t>(pixels.colour));
        return;
    }
    float z = z1;
    for (int x = x1; x < x2; x++) {
        if (z > depth[x] && z < NEAR_LIMIT) {
            pixels.set(x);
            depth[x] = z;
        }
        z += dz;
    }
}

// fill_span for a row of a face well inside the screen, on a whole-screen
// target: its edge columns lie within 0..316 (see draw_face), so no test of
// the row or of the ends against the screen and no clamp is needed, and the
// blocks never leave the row's 320 pixels.
inline void fill_inside_span(int x1, int x2, float z1, float z2, int y, uint32_t colour, const span_target &where)
{
    const int n = x2 - x1;                                                    // none when x2 <= x1
    const float dz = static_cast<float>((double{z2} - z1) / std::max(n, 1));  // not used below two pixels
    fill_blocks(zbuffer + y * SCREEN_W + x1, row32(where.bmp, y) + x1, n, z1, dz, colour);
}

}  // namespace

void scan_edge(float x1, float y1, float z1, float x2, float y2, float z2, int *xedge, float *zedge)
{
    edge_walk e(x1, y1, z1, x2, y2, z2);
    // Rows below the screen are never written and nothing after them is kept.
    const int last = std::min(trunc_int(y2), LAST_ROW);
    for (int j = trunc_int(y1); j <= last; j++, e.step())
        if (j >= 0) {
            xedge[j] = trunc_int(e.x);
            zedge[j] = e.z;
        }
}

void Hline(int x1, int x2, float z1, float z2, int y, type_col c, BITMAP *where)
{
    fill_span(x1, x2, z1, z2, y, c, span_target(where));
}

namespace {

// Ambient plus the light factor on every channel, clamped above at 255 only.
// Worked out whether lit or not and chosen at the end: no branch per face.
type_col face_colour(type_col ambiant, float f)
{
    const bool lit = f > 0;
    const float light = lit ? f : 0.0f;  // an unlit (or NaN) factor converts nothing out of range
    auto channel = [&](int ambient) {
        float v = static_cast<float>(ambient + light * 255.0);
        const int shade = static_cast<int>(std::min(v, 255.0f));
        return lit ? shade : ambient;
    };
    return {channel(ambiant.R), channel(ambiant.G), channel(ambiant.B)};
}

struct corner {
    float x, y, z;  // projected column and row, camera-space depth
};

// Whether the chain of two edges top-middle-bottom lies left of the long
// edge top-bottom, by the slope codes dx1, dx2 (rows per column, 0 when
// vertical) of the edges from the top corner; with a flat top, whether the
// middle corner is not right of the top one.
bool chain_on_left(const corner &top, const corner &middle, const corner &bottom)
{
    const double2 rows = {double{top.y} - middle.y, double{top.y} - bottom.y};
    const double2 columns = {double{top.x} - middle.x, double{top.x} - bottom.x};
    const double2 slopes = rows / columns;  // a vertical edge's lane is not used
    const float dx1 = top.x == middle.x ? 0.0f : static_cast<float>(slopes[0]);
    const float dx2 = top.x == bottom.x ? 0.0f : static_cast<float>(slopes[1]);
    const bool before = dx1 < dx2;
    const bool sloped = (before & (dx1 <= 0) & (dx2 >= 0)) | (!before & !((dx1 >= 0) & (dx2 <= 0)));
    const bool flat_top = top.y == middle.y;
    return (flat_top & !(top.x < middle.x)) | (!flat_top & sloped);
}

void draw_face(const type_object &objx, int f, const type_point2d *proj, const span_target &where)
{
    if (objx.xface_norm[f].z < 0)
        return;
    const type_face &face = objx.face_list[f];
    corner c[3];
    const int index[3] = {face.a, face.b, face.c};
    for (int k = 0; k < 3; k++)
        c[k] = {static_cast<float>(proj[index[k]].x), static_cast<float>(proj[index[k]].y),
                objx.xvert_list[index[k]].z};

    // i0 top, i1 middle, i2 bottom corner, chosen with selections rather
    // than branches: the corners of a mesh's faces come in any order.
    int i0 = c[0].y > c[1].y ? 1 : 0, i1 = 1 - i0, i2 = 2;
    const bool top_is_last = c[i0].y > c[i2].y;
    i2 = top_is_last ? i0 : i2;
    i0 = top_is_last ? 2 : i0;
    const bool middle_below = c[i1].y > c[i2].y;
    const int bottom_corner = middle_below ? i1 : i2;
    i1 = middle_below ? i2 : i1;
    i2 = bottom_corner;
    const corner &top = c[i0], &middle = c[i1], &bottom = c[i2];

    const int first = trunc_int(top.y), end = std::min(trunc_int(bottom.y), SCREEN_H);
    if (std::max(first, 0) >= end)  // no row to fill: the edge tables are not needed
        return;

    // One side is the long edge, the other a chain of two that turns at the
    // middle corner's row (at once with a flat top); the lower edge's first
    // row is its own. Rows above the screen are stepped over. Each row's span
    // is filled as soon as its ends are known.
    const bool left_chain = chain_on_left(top, middle, bottom);
    const int turn = trunc_int(middle.y);
    edge_walk along(top, bottom), upper(top, middle), lower(middle, bottom);
    const type_col colour = face_colour(objx.ambiant, objx.flat_col_list[f]);
    // Corners within columns 1..316 keep every edge column (rounding moves
    // it by far less than one) inside the row with room for a block of four.
    auto within = [](float x) { return x >= 1 && x <= SCREEN_W - LANES; };
    const bool inside = where.whole_screen && first >= 0 && within(top.x) && within(middle.x) && within(bottom.x);
    const uint32_t pixel = static_cast<uint32_t>((colour.R << 16) + (colour.G << 8) + colour.B);
    // The rows, in a loop of their own for a face well inside the screen: its
    // rows are all on the screen and the columns of its edges far inside the
    // int range (they need no range check).
    auto rows = [&](auto well_inside) {
        for (int j = first; j < end; j++) {
            const bool turned = j >= turn;
            const float chain_x = turned ? lower.x : upper.x, chain_z = turned ? lower.z : upper.z;
            if (well_inside || j >= 0) {
                const float left_x = left_chain ? chain_x : along.x, right_x = left_chain ? along.x : chain_x;
                ledge[j] = well_inside ? static_cast<int>(left_x) : trunc_int(left_x);
                redge[j] = well_inside ? static_cast<int>(right_x) : trunc_int(right_x);
                lz[j] = left_chain ? chain_z : along.z;
                rz[j] = left_chain ? along.z : chain_z;
                if constexpr (well_inside)
                    fill_inside_span(ledge[j], redge[j], lz[j], rz[j], j, pixel, where);
                else
                    fill_span(ledge[j], redge[j], lz[j], rz[j], j, colour, where);
            }
            along.step();
            upper.step();
            lower.x = turned ? lower.x + lower.mx : lower.x;
            lower.z = turned ? lower.z + lower.dz : lower.z;
        }
    };
    if (inside)
        rows(std::true_type{});
    else
        rows(std::false_type{});
}

// Projected corners and the vertices nearer than NEAR_Z, kept and grown
// between calls so a frame allocates nothing.
std::vector<type_point2d> proj_vert;
std::vector<int> near_vert;

}  // namespace

namespace {

// The whole drawing; each build below inlines everything it calls into it.
inline void draw_object(type_object &objx, type_vertex light, BITMAP *where)
{
    double t_matrix[4][4], f_matrix[4][4];
    matrix_mul_4(objx.o2x_mat, objx.x2w_mat, t_matrix);
    matrix_mul_4(w2c_mat, t_matrix, f_matrix);
    if (proj_vert.size() < static_cast<size_t>(objx.num_vert))
        proj_vert.resize(objx.num_vert);
    prepare_object(f_matrix, objx, light, proj_vert.data(), near_vert);

    const span_target target(where);
    for (int i = 0; i < objx.num_face; i++)
        draw_face(objx, i, proj_vert.data(), target);
}

// Built twice on x86-64 with GCC or Clang: for AVX2 and for any x86-64, the
// build chosen on the first call by what the CPU has. The AVX2 build has no
// fused multiply-add, so every float and double result is the same; the
// vector forms are just faster. (Chosen in the program rather than by the
// loader, whose choice runs before a sanitizer's runtime is up.)
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("avx2"), flatten)) void draw_object_avx2(type_object &objx, type_vertex light, BITMAP *where)
{
    draw_object(objx, light, where);
}

__attribute__((flatten)) void draw_object_any(type_object &objx, type_vertex light, BITMAP *where)
{
    draw_object(objx, light, where);
}

}  // namespace

void draw_flat_obj(type_object objx, type_vertex light, BITMAP *where)
{
    static const auto draw = __builtin_cpu_supports("avx2") ? draw_object_avx2 : draw_object_any;
    draw(objx, light, where);
}
#else
}  // namespace

void draw_flat_obj(type_object objx, type_vertex light, BITMAP *where) { draw_object(objx, light, where); }
#endif
