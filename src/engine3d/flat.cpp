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

#include "engine3d/face_setup.h"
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
inline void fill_span(int x1, int x2, float z1, float z2, int y, uint32_t colour, const span_target &where)
{
    if (y > LAST_ROW || y < 0 || x2 < 0 || x1 > LAST_COLUMN)
        return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, LAST_COLUMN);
    if (x2 <= x1)
        return;
    const int n = x2 - x1;
    const float dz = static_cast<float>((double{z2} - z1) / n);
    row_writer pixels(where, y, static_cast<int>(colour));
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
// target: its edge columns lie within 0..316 (see draw_rows), so no test of
// the row or of the ends against the screen and no clamp is needed, and the
// blocks never leave the row's 320 pixels.
// (The target's row pointers and the colour come in as values the caller
// holds, not reloaded after every store.)
inline void fill_inside_span(int x1, int x2, float z1, float z2, int y, uint32_t colour, unsigned char *const *lines)
{
    const int n = x2 - x1;
    if (n <= 0)  // a fifth of the rows: no division, no block written back as it was
        return;
    const float dz = static_cast<float>((double{z2} - z1) / n);  // not used below two pixels
    fill_blocks(zbuffer + y * SCREEN_W + x1, reinterpret_cast<uint32_t *>(lines[y]) + x1, n, z1, dz, colour);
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
    fill_span(x1, x2, z1, z2, y, static_cast<uint32_t>((c.R << 16) + (c.G << 8) + c.B), span_target(where));
}

namespace {

// The rows of one face, each span filled as soon as its ends are known; rows
// above the screen are stepped over, and the lower edge's first row is its
// own. A face well inside the screen runs them in a loop of its own: its rows
// are all on the screen and the columns of its edges far inside the int range
// (they need no range check; rounding moves a column by far less than one, so
// each stays inside the row with room for a block of four).
void draw_rows(const face_rows &face, const span_target &where)
{
    edge_walk along = face.along, upper = face.upper, lower = face.lower;
    const bool left_chain = face.chain_on_left();
    const int first = face.first, end = face.end(), turn = face.turn;
    const uint32_t pixel = face.pixel;
    unsigned char *const *const lines = where.bmp->line;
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
                    fill_inside_span(ledge[j], redge[j], lz[j], rz[j], j, pixel, lines);
                else
                    fill_span(ledge[j], redge[j], lz[j], rz[j], j, pixel, where);
            }
            along.step();
            upper.step();
            lower.x = turned ? lower.x + lower.mx : lower.x;
            lower.z = turned ? lower.z + lower.dz : lower.z;
        }
    };
    if (face.well_inside())
        rows(std::true_type{});
    else
        rows(std::false_type{});
}

// Projected corners, the vertices nearer than NEAR_Z, the faces' row records
// and the front faces' numbers, kept and grown between calls so a frame
// allocates nothing.
std::vector<type_point2d> proj_vert;
std::vector<int> near_vert;
std::vector<face_rows> face_records;
std::vector<int> front_faces;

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
    if (face_records.size() < static_cast<size_t>(objx.num_face) + LANES - 1)
        face_records.resize(objx.num_face + LANES - 1);
    const int drawn = setup_faces(objx, proj_vert.data(), target.whole_screen, face_records.data(), front_faces);
    for (int i = 0; i < drawn; i++)
        draw_rows(face_records[i], target);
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
