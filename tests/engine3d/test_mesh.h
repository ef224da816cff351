// A mesh object owning its lists, for drawing small scenes in tests, and a
// 320x200 32-bit bitmap filled with a background colour.
#pragma once

#include <memory>
#include <vector>

#include "engine3d/vect_mat.h"
#include "platform/gfx.h"
#include "support/bitmap_ptr.h"

struct test_mesh {
    std::vector<type_vertex> verts, xverts, face_norms, xface_norms;
    std::vector<type_face> faces;
    std::vector<float> factors;
    type_object obj{};

    test_mesh(std::vector<type_vertex> v, std::vector<type_face> f, type_col ambiant);
};

// The object-space point that lands on screen pixel (sx, sy) at camera depth -512.
type_vertex at_pixel(float sx, float sy);

constexpr uint32_t BACKGROUND = MASK_COLOR_32;
bitmap_ptr background_bitmap();

inline uint32_t pixel(BITMAP *b, int x, int y) { return row32(b, y)[x]; }
