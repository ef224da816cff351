// The renderer and the star field, one call per iteration: a lit sphere of
// 1,008 faces filling the middle of the screen, the show's earth (thousands
// of small faces) placed and turned as its scene does, and the 512-star lattice.
#include <benchmark/benchmark.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "core/cosinus.h"
#include "core/screen.h"
#include "core/tables.h"
#include "engine3d/ase_file.h"
#include "engine3d/flat.h"
#include "engine3d/init3d.h"
#include "engine3d/matrix.h"
#include "engine3d/prepass.h"
#include "engine3d/stars.h"
#include "platform/gfx.h"

namespace {

constexpr int RINGS = 19, SEGMENTS = 28;  // 2 * 18 * 28 = 1,008 faces
constexpr float RADIUS = 150;

// The vectors own the arrays and obj only points into them. Growing a vector later, or copying a
// sphere, would leave obj pointing at freed memory or at the other sphere's arrays.
struct sphere {
    std::vector<type_vertex> verts, xverts, xnorms;
    std::vector<type_face> faces;
    std::vector<float> factors;
    type_object obj{};

    sphere()
    {
        for (int r = 0; r < RINGS; r++)
            for (int s = 0; s < SEGMENTS; s++) {
                // Latitude is divided by RINGS - 1 so that the first and last rings are the poles;
                // ring 9 is the equator. Longitude is divided by SEGMENTS, as segment 28 would be
                // segment 0 again. Each pole is 28 vertices at practically one point, so 56 of the
                // 1,008 faces have next to no area.
                const double lat = M_PI * r / (RINGS - 1), lon = 2 * M_PI * s / SEGMENTS;
                verts.push_back({static_cast<float>(RADIUS * std::sin(lat) * std::cos(lon)),
                                 static_cast<float>(RADIUS * std::cos(lat)),
                                 static_cast<float>(RADIUS * std::sin(lat) * std::sin(lon)), 1});
            }
        for (int r = 0; r + 1 < RINGS; r++)
            for (int s = 0; s < SEGMENTS; s++) {
                // The modulo closes the ring: in ring 0, segment 27 has a = 27 and b = 0. Adding
                // SEGMENTS gives the same corner one ring further on, and the two triangles share
                // the diagonal from a to b + SEGMENTS.
                const int a = r * SEGMENTS + s, b = r * SEGMENTS + (s + 1) % SEGMENTS;
                faces.push_back({a, b, b + SEGMENTS, {}});
                faces.push_back({a, b + SEGMENTS, a + SEGMENTS, {}});
            }
        // Transformed vertices are kept per vertex, normals and light factors per face.
        xverts.resize(verts.size());
        xnorms.resize(faces.size());
        factors.resize(faces.size());
        // The pointers are taken after the last push_back and resize, since either may move a
        // vector's storage.
        obj = {verts.data(),
               xverts.data(),
               faces.data(),
               nullptr,
               xnorms.data(),
               nullptr,
               factors.data(),
               {50, 25, 150},
               static_cast<int>(faces.size()),
               static_cast<int>(verts.size()),
               {},
               {}};
        matrix_ident(obj.o2x_mat);
        matrix_ident(obj.x2w_mat);
    }
};

void BM_draw_flat_obj(benchmark::State &state)
{
    init_cosinus();
    init_3d();
    sphere s;
    BITMAP *where = create_bitmap(SCREEN_W, SCREEN_H);
    for (auto _ : state) {
        // The clear is part of the timed frame. Without it the depths of the previous turn would
        // still be there when the sphere is drawn again.
        init_zbuffer();
        matrix_rot_y(s.obj.o2x_mat, 3);
        draw_flat_obj(s.obj, light1, where);
        benchmark::ClobberMemory();
    }
    state.counters["faces"] = static_cast<double>(s.faces.size());
    destroy_bitmap(where);
}
BENCHMARK(BM_draw_flat_obj);

// The show's earth as its scene loads it; false (the benchmark skipped) without the mesh.
bool load_earth(benchmark::State &state)
{
    init_cosinus();
    init_3d();
    std::ostringstream console;
    // Google Benchmark may call a benchmark function several times to settle its iteration count,
    // so the mesh is loaded on each such call, but before the timed loop. The loader's messages go
    // into a string that is dropped.
    if (load_ase_file(PLK_BINARY_DIR "/data/n_3d_ear.ase", earth, console).status != ase_status::ok) {
        // SkipWithError does not leave the calling function, so the callers must test the result
        // and return before they use the mesh.
        state.SkipWithError("no earth mesh in the build's data (run mkmedia)");
        return false;
    }
    return true;
}

// One frame of the earth's section: the depth buffer cleared and the mesh
// drawn, then turned by the scene's step.
void BM_earth_frame(benchmark::State &state)
{
    if (!load_earth(state))
        return;
    BITMAP *where = create_bitmap(SCREEN_W, SCREEN_H);
    // The tilt is applied once, outside the timing; the loop adds only the turn about y.
    matrix_rot_x(earth.o2x_mat, 64);
    for (auto _ : state) {
        init_zbuffer();
        draw_flat_obj(earth, light1, where);
        matrix_rot_y(earth.o2x_mat, 3);
        benchmark::ClobberMemory();
    }
    state.counters["faces"] = earth.num_face;
    destroy_bitmap(where);
}
BENCHMARK(BM_earth_frame);

// The earth's vertices, normals and light factors alone, without the faces,
// in the renderer's AVX2 build where the CPU has it (as draw_flat_obj chooses).
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("avx2"), flatten)) void prepare_avx2(double (*m)[4], type_object &objx, type_vertex light,
                                                           type_point2d *proj, std::vector<int> &near)
{
    // flatten inlines the call tree into this function where it can, so that code is compiled for
    // AVX2 too. It may run only after the CPU check in BM_earth_prepare.
    prepare_object(m, objx, light, proj, near);
}
#endif

// The same body without the target attribute, compiled for the instruction set of the whole build.
__attribute__((flatten)) void prepare_any(double (*m)[4], type_object &objx, type_vertex light, type_point2d *proj,
                                          std::vector<int> &near)
{
    prepare_object(m, objx, light, proj, near);
}

void BM_earth_prepare(benchmark::State &state, bool avx2)
{
    if (!load_earth(state))
        return;
    matrix_rot_x(earth.o2x_mat, 64);
    std::vector<type_point2d> proj(earth.num_vert);
    std::vector<int> near;
    auto prepare = prepare_any;
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    // Where the CPU has no AVX2, or the compiler does not match, prepare_any stays chosen and both
    // registered variants time the same code.
    if (avx2 && __builtin_cpu_supports("avx2"))
        prepare = prepare_avx2;
#endif
    for (auto _ : state) {
        double t_matrix[4][4], f_matrix[4][4];
        // Both products are made anew in each iteration, because o2x_mat is turned at the end of
        // the loop.
        matrix_mul_4(earth.o2x_mat, earth.x2w_mat, t_matrix);
        matrix_mul_4(w2c_mat, t_matrix, f_matrix);
        prepare(f_matrix, earth, light1, proj.data(), near);
        matrix_rot_y(earth.o2x_mat, 3);
        benchmark::ClobberMemory();
    }
    state.counters["vertices"] = earth.num_vert;
}
BENCHMARK_CAPTURE(BM_earth_prepare, avx2, true);
BENCHMARK_CAPTURE(BM_earth_prepare, any, false);

void BM_do_star_field(benchmark::State &state)
{
    init_cosinus();
    init_dots();
    BITMAP *where = create_bitmap(SCREEN_W, SCREEN_H);
    double m[4][4];
    matrix_ident(m);
    // This has to follow matrix_ident, which would overwrite it.
    m[2][3] = 6;
    for (auto _ : state) {
        matrix_rot_x(m, 1);
        do_star_field(dots, m, where);
        benchmark::ClobberMemory();
    }
    destroy_bitmap(where);
}
BENCHMARK(BM_do_star_field);

}  // namespace
