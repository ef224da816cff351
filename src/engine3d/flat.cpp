// The flat-shaded renderer: one light factor per face, back faces dropped,
// triangles scan-converted into 200-row edge tables and filled span by span
// against a shared depth buffer. Spans are half-open, so a triangle's bottom
// row and right end are never filled, and column 319 is never drawn.
#include "engine3d/flat.h"

#include "core/screen.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "engine3d/matrix.h"
#include "engine3d/project.h"

namespace {

constexpr float FAR_DEPTH = -32000.0f;  // the cleared depth, also the far limit
constexpr float NEAR_LIMIT = -64.0f;    // nothing nearer than 64 units is drawn
constexpr float NEAR_Z = 0.5f;          // camera z within +-0.5 is projected as -0.5

float zbuffer_storage[SCREEN_W * SCREEN_H];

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
// depth at the current row. The steps are used only between rows, so an
// edge that gives one row at most divides nothing: the results are the same.
struct edge_walk {
    int first, last;  // its rows, cut at the screen's last
    float x, z, mx = 0, dz = 0;

    edge_walk(float x1, float y1, float z1, float x2, float y2, float z2)
        // Rows below the screen are never written and nothing after them is kept.
        : first(trunc_int(y1)), last(std::min(trunc_int(y2), LAST_ROW)), x(x1), z(z1)
    {
        if (first < last && y1 - y2 != 0) {
            mx = static_cast<float>((double{x1} - x2) / (double{y1} - y2));
            dz = static_cast<float>((double{z1} - z2) / (double{y1} - y2));
        }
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

    explicit span_target(BITMAP *b)
        : bmp(b), left(std::max(b->cl, 0)), right(std::min(b->cr, b->w)), top(std::max(b->ct, 0)),
          bottom(std::min(b->cb, b->h))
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

    // True when every pixel of columns x1..x2-1 goes straight into the row.
    bool takes_whole(int x1, int x2) const { return row && x1 >= to.left && x2 <= to.right; }

    void set(int x)
    {
        if (to.bmp->depth != 32)
            putpixel(to.bmp, x, y, colour);
        else if (row && x >= to.left && x < to.right)
            row[x] = static_cast<uint32_t>(colour);
    }
};

// The span's step is used only between pixels: a span of one pixel divides nothing.
inline void fill_span(int x1, int x2, float z1, float z2, int y, type_col c, const span_target &where)
{
    if (x1 == x2 || y > LAST_ROW || y < 0 || x2 < 0 || x1 > LAST_COLUMN)
        return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, LAST_COLUMN);
    if (x2 <= x1)
        return;
    const int n = x2 - x1;
    const float dz = n == 1 ? 0.0f : static_cast<float>((double{z2} - z1) / n);
    row_writer pixels(where, y, (c.R << 16) + (c.G << 8) + c.B);
    float *depth = zbuffer + y * SCREEN_W;
    float z = z1;
    if (pixels.takes_whole(x1, x2)) {
        // Every pixel is written back, kept or replaced: no branch on the depth test.
        const auto colour = static_cast<uint32_t>(pixels.colour);
        uint32_t *row = pixels.row;
        for (int x = x1; x < x2; x++) {
            const bool nearer = (z > depth[x]) & (z < NEAR_LIMIT);
            depth[x] = nearer ? z : depth[x];
            row[x] = nearer ? colour : row[x];
            z += dz;
        }
        return;
    }
    for (int x = x1; x < x2; x++) {
        if (z > depth[x] && z < NEAR_LIMIT) {
            pixels.set(x);
            depth[x] = z;
        }
        z += dz;
    }
}

}  // namespace

void scan_edge(float x1, float y1, float z1, float x2, float y2, float z2, int *xedge, float *zedge)
{
    edge_walk e(x1, y1, z1, x2, y2, z2);
    for (int j = e.first; j <= e.last; j++, e.step())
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
type_col face_colour(type_col ambiant, float f)
{
    if (!(f > 0))
        return ambiant;
    auto lit = [f](int channel) {
        float v = static_cast<float>(channel + f * 255.0);
        return static_cast<int>(std::min(v, 255.0f));
    };
    return {lit(ambiant.R), lit(ambiant.G), lit(ambiant.B)};
}

// Slope code of the edge from corner a to corner b: rows per column, 0 when vertical.
float slope(const float *x, const float *y, int a, int b)
{
    if (x[a] == x[b])
        return 0;
    return static_cast<float>((double{y[a]} - y[b]) / (double{x[a]} - x[b]));
}

void draw_face(const type_object &objx, int f, const type_point2d *proj, const span_target &where)
{
    if (objx.xface_norm[f].z < 0)
        return;
    const type_face &face = objx.face_list[f];
    const int corner[3] = {face.a, face.b, face.c};
    float x[3], y[3], z[3];
    for (int k = 0; k < 3; k++) {
        x[k] = static_cast<float>(proj[corner[k]].x);
        y[k] = static_cast<float>(proj[corner[k]].y);
        z[k] = objx.xvert_list[corner[k]].z;
    }

    // i0 top, i1 middle, i2 bottom corner, chosen with selections rather
    // than branches: the corners of a mesh's faces come in any order.
    int i0 = y[0] > y[1] ? 1 : 0, i1 = 1 - i0, i2 = 2;
    const bool top_is_last = y[i0] > y[i2];
    i2 = top_is_last ? i0 : i2;
    i0 = top_is_last ? 2 : i0;
    const bool middle_below = y[i1] > y[i2];
    const int bottom_corner = middle_below ? i1 : i2;
    i1 = middle_below ? i2 : i1;
    i2 = bottom_corner;

    const int top = std::max(trunc_int(y[i0]), 0);
    const int bottom = std::min(trunc_int(y[i2]), SCREEN_H);
    if (top >= bottom)  // no row to fill: the edge tables are not needed
        return;

    // The two sides are walked together down the rows, each row's span
    // filled as soon as its ends are known. One side is a single edge; the
    // other a chain of two that turns at the middle corner's row (a flat top
    // has no turn), where the lower edge's first row is its own.
    auto edge = [&](int a, int b) { return edge_walk(x[a], y[a], z[a], x[b], y[b], z[b]); };
    int turn = INT_MAX;
    edge_walk l = edge(i0, i2), r = edge(i1, i2), lower = l;
    bool chain_on_left = true;
    if (y[i0] == y[i1]) {
        if (!(x[i0] < x[i1]))
            std::swap(l, r);
    } else {
        // Whether the two-edge chain i0-i1-i2 lies left of the long edge i0-i2.
        const float dx1 = slope(x, y, i0, i1), dx2 = slope(x, y, i0, i2);
        chain_on_left = dx1 < dx2 ? (dx1 <= 0) & (dx2 >= 0) : !((dx1 >= 0) & (dx2 <= 0));
        l = chain_on_left ? edge(i0, i1) : edge(i0, i2);
        r = chain_on_left ? edge(i0, i2) : edge(i0, i1);
        lower = edge(i1, i2);
        turn = lower.first;
    }

    const type_col colour = face_colour(objx.ambiant, objx.flat_col_list[f]);
    for (int j = l.first; j < bottom; j++) {
        if (j == turn) {
            if (chain_on_left)
                l = lower;
            else
                r = lower;
        }
        if (j >= 0) {
            ledge[j] = trunc_int(l.x);
            redge[j] = trunc_int(r.x);
            lz[j] = l.z;
            rz[j] = r.z;
            fill_span(ledge[j], redge[j], l.z, r.z, j, colour, where);
        }
        l.step();
        r.step();
    }
}

// x, y and z bit for bit (0 and -0 differ, as they may in a later division).
bool same_direction_bits(const type_vertex &a, const type_vertex &b)
{
    return std::memcmp(&a.x, &b.x, sizeof a.x) == 0 && std::memcmp(&a.y, &b.y, sizeof a.y) == 0 &&
           std::memcmp(&a.z, &b.z, sizeof a.z) == 0;
}

// Projected corners, kept and grown between calls so a frame allocates nothing.
std::vector<type_point2d> proj_vert;

}  // namespace

void draw_flat_obj(type_object objx, type_vertex light, BITMAP *where)
{
    double t_matrix[4][4], f_matrix[4][4];
    matrix_mul_4(objx.o2x_mat, objx.x2w_mat, t_matrix);
    matrix_mul_4(w2c_mat, t_matrix, f_matrix);
    for (int i = 0; i < objx.num_vert; i++)
        matrix_mul_2(f_matrix, objx.vert_list[i], objx.xvert_list[i]);

    calc_xnorm(objx);
    // The light is normalised again for every face. Once that leaves it
    // unchanged it stays so, and the rest of the calls are skipped.
    bool light_settled = false;
    for (int i = 0; i < objx.num_face; i++) {
        normalize(objx.xface_norm[i]);
        if (!light_settled) {
            const type_vertex before = light;
            normalize(light);
            light_settled = same_direction_bits(before, light);
        }
        dot_product(light, objx.xface_norm[i], objx.flat_col_list[i]);
    }

    if (proj_vert.size() < static_cast<size_t>(objx.num_vert))
        proj_vert.resize(objx.num_vert);
    for (int i = 0; i < objx.num_vert; i++) {
        type_vertex &v = objx.xvert_list[i];
        if (v.z >= -NEAR_Z && v.z <= NEAR_Z)
            v.z = -NEAR_Z;
        proj_vert[i] = project(v);
    }

    const span_target target(where);
    for (int i = 0; i < objx.num_face; i++)
        draw_face(objx, i, proj_vert.data(), target);
}
