// The scene set-up: the light, the base colours and the placements.
#include <gtest/gtest.h>

#include <cmath>

#include "engine3d/flat.h"
#include "engine3d/init3d.h"
#include "test_mesh.h"

namespace {

// Runs init_3d() before each test, then checks the global light, colours and object matrices it
// leaves behind. The first two tests read those globals directly. The last one draws a stand-alone
// square with earth's matrices through draw_flat_obj, so the placement is also checked as pixels
// on the screen.
class Init3d : public testing::Test {
protected:
    void SetUp() override { init_3d(); }
};

TEST_F(Init3d, LightPointsTowardTheViewerLeftAndUp)
{
    // The three components stand in the ratio -2 : -1 : 8, divided by their length, the square
    // root of 69.
    EXPECT_EQ(light1.x, -0.24077171f);
    EXPECT_EQ(light1.y, -0.120385855f);
    EXPECT_EQ(light1.z, 0.96308684f);
    EXPECT_EQ(light1.w, 1.0f);
    const double length =
        std::sqrt(double{light1.x} * light1.x + double{light1.y} * light1.y + double{light1.z} * light1.z);
    EXPECT_NEAR(length, 1.0, 1e-7);
}

struct placement_case {
    const char *name;
    const type_object *obj;
    type_col ambiant;
    double depth;  // m[2][3] of o2x_mat
};

const placement_case placements[] = {
    {"missil2", &missil2, {10, 25, 50}, 0},
    {"missil3", &missil3, {100, 0, 10}, 0},
    {"earth", &earth, {50, 25, 150}, -400},
};

TEST_F(Init3d, ObjectsGetTheirColoursAndPlacements)
{
    for (const placement_case &c : placements) {
        EXPECT_EQ(c.obj->ambiant.R, c.ambiant.R) << c.name;
        EXPECT_EQ(c.obj->ambiant.G, c.ambiant.G) << c.name;
        EXPECT_EQ(c.obj->ambiant.B, c.ambiant.B) << c.name;
        for (int i = 0; i < 4; i++)
            for (int j = 0; j < 4; j++) {
                const double identity = i == j ? 1 : 0;
                EXPECT_EQ(c.obj->x2w_mat[i][j], identity) << c.name;
                // Only the depth entry may differ from the identity, so a stray rotation, scale or
                // sideways shift fails here too.
                EXPECT_EQ(c.obj->o2x_mat[i][j], i == 2 && j == 3 ? c.depth : identity) << c.name;
            }
    }
}

TEST_F(Init3d, EarthIsDrawnCentredAt512Over912OfItsSize)
{
    // A square of half-size 91.2 units at depth -912 spans 51.2 pixels each way.
    test_mesh square({{-91.2f, -91.2f, 0, 1}, {91.2f, -91.2f, 0, 1}, {91.2f, 91.2f, 0, 1}, {-91.2f, 91.2f, 0, 1}},
                     {{0, 1, 2, {}}, {0, 2, 3, {}}}, {});
    // The copy takes over earth's matrices and colour. Its list pointers are then aimed at the
    // square's lists, so the global keeps its own and the square must outlive the copy.
    type_object placed = earth;
    placed.vert_list = square.obj.vert_list;
    placed.xvert_list = square.obj.xvert_list;
    placed.face_list = square.obj.face_list;
    placed.xface_norm = square.obj.xface_norm;
    placed.flat_col_list = square.obj.flat_col_list;
    placed.num_vert = 4;
    placed.num_face = 2;
    bitmap_ptr bmp = background_bitmap();
    init_zbuffer();
    draw_flat_obj(placed, light1, bmp.get());
    EXPECT_EQ(square.xverts[0].z, -912.0f);
    // The corners project to 108.8, 48.8 and 211.2, 151.2, which truncate to 108, 48 and 211, 151.
    // Column 211 and row 151 are the open ends and stay background.
    EXPECT_NE(pixel(bmp.get(), 108, 48), BACKGROUND);
    EXPECT_NE(pixel(bmp.get(), 210, 150), BACKGROUND);
    EXPECT_EQ(pixel(bmp.get(), 107, 100), BACKGROUND);
    EXPECT_EQ(pixel(bmp.get(), 211, 100), BACKGROUND);
    EXPECT_EQ(pixel(bmp.get(), 160, 47), BACKGROUND);
    EXPECT_EQ(pixel(bmp.get(), 160, 151), BACKGROUND);
}

}  // namespace
