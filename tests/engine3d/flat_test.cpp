// The renderer, each rule as a small scene with the pixels it must give.
// A vertex at object z 0 lands at camera depth -512, where one unit is one
// pixel, so at_pixel() places corners on exact screen pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine3d/flat.h"
#include "test_mesh.h"

namespace {

constexpr type_col RED = {255, 0, 0}, GREEN = {0, 255, 0};
constexpr type_vertex TOWARD_VIEWER = {0, 0, 1, 1};
constexpr type_vertex SIDE_LIGHT = {1, 0, 0, 1};  // factor 0 on faces parallel to the screen: ambient colour
constexpr float CLEARED = -32000.0f;

class Flat : public testing::Test {
protected:
    void SetUp() override { init_zbuffer(); }
    bitmap_ptr bmp = background_bitmap();

    int drawn_count() const
    {
        int n = 0;
        for (int y = 0; y < 200; y++)
            for (int x = 0; x < 320; x++)
                n += pixel(bmp.get(), x, y) != BACKGROUND;
        return n;
    }
};

float depth_at(int x, int y) { return zbuffer[320 * y + x]; }

struct corner {
    float x, y;
};

test_mesh triangle(corner a, corner b, corner c, type_col colour = RED)
{
    return test_mesh({at_pixel(a.x, a.y), at_pixel(b.x, b.y), at_pixel(c.x, c.y)}, {{0, 1, 2, {}}}, colour);
}

// A square of half-size h round the screen centre, as two front-facing triangles.
test_mesh square(float h, type_col colour)
{
    return test_mesh({{-h, -h, 0, 1}, {h, -h, 0, 1}, {h, h, 0, 1}, {-h, h, 0, 1}}, {{0, 1, 2, {}}, {0, 2, 3, {}}},
                     colour);
}

TEST_F(Flat, ClearedDepthIsFarLimit)
{
    zbuffer[123] = 5;
    init_zbuffer();
    EXPECT_EQ(zbuffer[0], CLEARED);
    EXPECT_EQ(zbuffer[123], CLEARED);
    EXPECT_EQ(zbuffer[63999], CLEARED);
}

TEST_F(Flat, CameraIsTheIdentityMoved512AlongMinusZ)
{
    const double expected[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, -512}, {0, 0, 0, 1}};
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            EXPECT_EQ(w2c_mat[i][j], expected[i][j]);
}

// Triangles 20 rows high with their top corner row at (100, 50); every slope
// case of the edge walk must fill the same half-open spans.
struct span {
    int left, right;  // drawn columns left..right-1, relative to column 100
};

struct slope_case {
    const char *name;
    corner a, b, c;      // relative to (100, 50), clockwise on the screen
    span (*row)(int j);  // the expected span of relative row j, 0..19
};

const slope_case slope_cases[] = {
    {"flat top, first corner left",
     {0, 0},
     {20, 0},
     {0, 20},
     [](int j) {
         return span{0, 20 - j};
     }},
    {"flat top, first corner right",
     {20, 0},
     {0, 20},
     {0, 0},
     [](int j) {
         return span{0, 20 - j};
     }},
    {"middle left, slopes of both signs",
     {10, 0},
     {20, 20},
     {0, 10},
     [](int j) {
         return span{j <= 10 ? 10 - j : 2 * (j - 10), 10 + j / 2};
     }},
    {"middle right, both slopes positive",
     {0, 0},
     {20, 10},
     {10, 20},
     [](int j) {
         return span{j / 2, j <= 10 ? 2 * j : 30 - j};
     }},
    {"middle right, slopes of both signs",
     {10, 0},
     {20, 10},
     {0, 20},
     [](int j) {
         return span{10 - (j + 1) / 2, j <= 10 ? 10 + j : 40 - 2 * j};
     }},
    {"middle left, both slopes negative",
     {20, 0},
     {10, 20},
     {0, 10},
     [](int j) {
         return span{j <= 10 ? 20 - 2 * j : j - 10, 20 - (j + 1) / 2};
     }},
    {"vertical edge to the middle",
     {0, 0},
     {20, 20},
     {0, 10},
     [](int j) {
         return span{j <= 10 ? 0 : 2 * (j - 10), j};
     }},
    {"vertical long edge",
     {0, 0},
     {20, 10},
     {0, 20},
     [](int j) {
         return span{0, j <= 10 ? 2 * j : 40 - 2 * j};
     }},
};

TEST_F(Flat, EverySlopeCaseFillsHalfOpenSpans)
{
    constexpr int OX = 100, OY = 50;
    for (const slope_case &c : slope_cases) {
        clear_to_color(bmp.get(), BACKGROUND);
        init_zbuffer();
        test_mesh t = triangle({OX + c.a.x, OY + c.a.y}, {OX + c.b.x, OY + c.b.y}, {OX + c.c.x, OY + c.c.y});
        draw_flat_obj(t.obj, SIDE_LIGHT, bmp.get());
        int wrong = 0;
        std::string first;
        for (int y = 0; y < 200; y++)
            for (int x = 0; x < 320; x++) {
                const int j = y - OY;
                const span s = j >= 0 && j < 20 ? c.row(j) : span{0, 0};
                const bool expected = x - OX >= s.left && x - OX < s.right;
                if ((pixel(bmp.get(), x, y) != BACKGROUND) != expected && wrong++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        EXPECT_EQ(wrong, 0) << c.name << ": first wrong pixel " << first;
    }
}

TEST_F(Flat, BackFaceRuleBothWays)
{
    test_mesh clockwise = triangle({100, 50}, {120, 50}, {100, 70});
    draw_flat_obj(clockwise.obj, TOWARD_VIEWER, bmp.get());
    EXPECT_EQ(pixel(bmp.get(), 101, 51), 0xFFFFFFu);
    EXPECT_EQ(clockwise.factors[0], 1.0f);

    clear_to_color(bmp.get(), BACKGROUND);
    init_zbuffer();
    test_mesh anticlockwise = triangle({100, 50}, {100, 70}, {120, 50});
    draw_flat_obj(anticlockwise.obj, TOWARD_VIEWER, bmp.get());
    EXPECT_EQ(drawn_count(), 0);
    EXPECT_EQ(anticlockwise.factors[0], -1.0f);  // the factor is set for hidden faces too
    EXPECT_EQ(anticlockwise.xface_norms[0].z, -1.0f);
}

// A face seen exactly edge-on (camera-space normal with z = 0) counts as a
// front face: off the screen's centre, perspective still shows it as a
// triangle, here with corners at (224, 36), (224, 164) and (202, 100).
TEST_F(Flat, FaceSeenEdgeOnIsDrawn)
{
    test_mesh edge_on({{50, -50, 112, 1}, {50, 50, 112, 1}, {50, 0, -88, 1}}, {{0, 1, 2, {}}}, RED);
    draw_flat_obj(edge_on.obj, TOWARD_VIEWER, bmp.get());
    EXPECT_EQ(edge_on.xface_norms[0].z, 0.0f);
    EXPECT_EQ(edge_on.xface_norms[0].x, -1.0f);
    EXPECT_EQ(pixel(bmp.get(), 215, 100), 0xFF0000u) << "unlit: the light is along the face";
    EXPECT_GT(drawn_count(), 1000);
}

TEST_F(Flat, TriangleLeftOfTheScreenIsDrawnFromColumn0)
{
    test_mesh t = triangle({-40, 20}, {40, 20}, {-40, 60});
    draw_flat_obj(t.obj, SIDE_LIGHT, bmp.get());
    for (int y = 20; y < 40; y++) {  // the long edge leaves the screen at row 40
        const int right = 40 - 2 * (y - 20);
        EXPECT_EQ(pixel(bmp.get(), 0, y), 0xFF0000u) << y;
        EXPECT_EQ(pixel(bmp.get(), right - 1, y), 0xFF0000u) << y;
        EXPECT_EQ(pixel(bmp.get(), right, y), BACKGROUND) << y;
        EXPECT_EQ(depth_at(0, y), lz[y]) << y;
    }
    EXPECT_EQ(drawn_count(), 2 * (20 * 21 / 2));
}

TEST_F(Flat, ClippedSpanSpreadsItsWholeDepthRangeOverTheVisiblePart)
{
    Hline(-100, 100, -600, -500, 10, RED, bmp.get());
    EXPECT_EQ(depth_at(0, 10), -600.0f);  // unclipped, column 0 would get -550
    EXPECT_EQ(depth_at(50, 10), -550.0f);
    EXPECT_EQ(depth_at(99, 10), -501.0f);
    EXPECT_EQ(pixel(bmp.get(), 99, 10), 0xFF0000u);
    EXPECT_EQ(pixel(bmp.get(), 100, 10), BACKGROUND);
    EXPECT_EQ(depth_at(100, 10), CLEARED);
}

TEST_F(Flat, Column319IsNeverDrawn)
{
    test_mesh t = triangle({300, 20}, {700, 20}, {300, 60});
    draw_flat_obj(t.obj, SIDE_LIGHT, bmp.get());
    for (int y = 20; y < 57; y++) {  // the long edge passes column 319 below row 57
        EXPECT_EQ(pixel(bmp.get(), 318, y), 0xFF0000u) << y;
        EXPECT_EQ(pixel(bmp.get(), 319, y), BACKGROUND) << y;
        EXPECT_EQ(depth_at(319, y), CLEARED) << y;
    }
}

struct hline_case {
    const char *name;
    int x1, x2, y;
    int first, end;  // the columns drawn, first..end-1
};

const hline_case hline_cases[] = {
    {"inside, right end not drawn", 5, 10, 3, 5, 10}, {"empty, both ends equal", 7, 7, 3, 0, 0},
    {"reversed ends draw nothing", 10, 5, 3, 0, 0},   {"row above the screen", 5, 10, -1, 0, 0},
    {"row below the screen", 5, 10, 200, 0, 0},       {"left of the screen", -20, -1, 3, 0, 0},
    {"right of the screen", 320, 330, 3, 0, 0},       {"over both sides, clamped to 0..318", -5, 400, 3, 0, 319},
    {"clamped onto one column", -5, 0, 3, 0, 0},      {"ending on column 319", 310, 319, 3, 310, 319},
};

TEST_F(Flat, HlineSpansAreHalfOpenAndClamped)
{
    for (const hline_case &c : hline_cases) {
        clear_to_color(bmp.get(), BACKGROUND);
        init_zbuffer();
        Hline(c.x1, c.x2, -100, -100, c.y, RED, bmp.get());
        const int row = std::clamp(c.y, 0, 199);
        for (int x = 0; x < 320; x++)
            EXPECT_EQ(pixel(bmp.get(), x, row) != BACKGROUND, x >= c.first && x < c.end) << c.name << ", column " << x;
        EXPECT_EQ(drawn_count(), c.end - c.first) << c.name;
    }
}

// Each pixel's depth is the previous pixel's plus the step, in float, one
// addition after the other (z1 + k * step rounds differently), and the pixels
// past the span's end keep what was drawn there before.
TEST_F(Flat, SpanDepthsAreStepwiseFloatSumsAndPixelsPastTheEndStay)
{
    Hline(0, 40, -1000, -1000, 7, GREEN, bmp.get());
    const float z1 = -700.1f, z2 = -100.3f;
    const int x1 = 3, x2 = 14;
    Hline(x1, x2, z1, z2, 7, RED, bmp.get());
    const float dz = static_cast<float>((double{z2} - z1) / (x2 - x1));
    float z = z1;
    bool differs_from_products = false;
    for (int x = x1; x < x2; x++, z += dz) {
        EXPECT_EQ(depth_at(x, 7), z) << x;
        EXPECT_EQ(pixel(bmp.get(), x, 7), 0xFF0000u) << x;
        differs_from_products |= z != static_cast<float>(z1 + (x - x1) * dz);
    }
    EXPECT_TRUE(differs_from_products) << "the fixture tells the sums from the products";
    for (int x : {0, 1, 2, 14, 15, 16, 17, 20, 39}) {
        EXPECT_EQ(pixel(bmp.get(), x, 7), 0x00FF00u) << x;
        EXPECT_EQ(depth_at(x, 7), -1000.0f) << x;
    }
}

TEST_F(Flat, DepthTestKeepsTheNearerAndTheFirstAtEqualDepth)
{
    Hline(0, 10, -200, -200, 5, RED, bmp.get());
    Hline(0, 10, -300, -300, 5, GREEN, bmp.get());  // farther: hidden
    EXPECT_EQ(pixel(bmp.get(), 4, 5), 0xFF0000u);
    Hline(0, 10, -200, -200, 5, GREEN, bmp.get());  // equal: the first stays
    EXPECT_EQ(pixel(bmp.get(), 4, 5), 0xFF0000u);
    Hline(0, 10, -100, -100, 5, GREEN, bmp.get());  // nearer: drawn over
    EXPECT_EQ(pixel(bmp.get(), 4, 5), 0x00FF00u);
    EXPECT_EQ(depth_at(4, 5), -100.0f);
}

struct near_case {
    const char *name;
    double offset;  // moved toward the viewer: camera z = offset - 512
    bool drawn;
};

const near_case near_cases[] = {
    {"camera z -32", 480, false},
    {"camera z exactly -64", 448, false},
    {"camera z -65", 447, true},
};

TEST_F(Flat, NothingNearerThan64UnitsIsDrawn)
{
    for (const near_case &c : near_cases) {
        clear_to_color(bmp.get(), BACKGROUND);
        init_zbuffer();
        test_mesh t({{-5, -5, 0, 1}, {5, -5, 0, 1}, {-5, 5, 0, 1}}, {{0, 1, 2, {}}}, RED);
        t.obj.o2x_mat[2][3] = c.offset;
        draw_flat_obj(t.obj, SIDE_LIGHT, bmp.get());
        EXPECT_EQ(drawn_count() > 0, c.drawn) << c.name;
    }
}

TEST_F(Flat, CameraZWithinHalfAUnitBecomesMinusHalf)
{
    const float zs[] = {0.5f, -0.5f, 0.25f, 0.0f, 0.75f, -0.75f};
    const float expected[] = {-0.5f, -0.5f, -0.5f, -0.5f, 0.75f, -0.75f};
    std::vector<type_vertex> verts;
    for (float z : zs)
        verts.push_back({0, 0, z + 512, 1});
    test_mesh t(verts, {}, RED);
    draw_flat_obj(t.obj, SIDE_LIGHT, bmp.get());
    for (size_t i = 0; i < verts.size(); i++)
        EXPECT_EQ(t.xverts[i].z, expected[i]) << "camera z " << zs[i];
}

TEST_F(Flat, CornersAtCameraZHalfAreProjectedAtMinusHalf)
{
    // At z -0.5 the focal factor is 1024: x 0.1 lands on column 262, not 57.
    test_mesh t({{0.1f, 0, 512.5f, 1}, {0.2f, 0, 512.5f, 1}, {0.1f, 0.05f, 512.5f, 1}}, {{0, 1, 2, {}}}, RED);
    draw_flat_obj(t.obj, SIDE_LIGHT, bmp.get());
    EXPECT_EQ(ledge[120], 262);
    EXPECT_EQ(lz[120], -0.5f);
    EXPECT_EQ(drawn_count(), 0);  // at -0.5 it is nearer than the near limit
}

TEST_F(Flat, TwoObjectsShareTheDepthBufferInEitherOrder)
{
    for (bool near_first : {false, true}) {
        clear_to_color(bmp.get(), BACKGROUND);
        init_zbuffer();
        test_mesh near = square(8, RED), far = square(40, GREEN);
        near.obj.o2x_mat[2][3] = 212;  // camera z -300
        far.obj.o2x_mat[2][3] = -188;  // camera z -700
        if (near_first) {
            draw_flat_obj(near.obj, SIDE_LIGHT, bmp.get());
            draw_flat_obj(far.obj, SIDE_LIGHT, bmp.get());
        } else {
            draw_flat_obj(far.obj, SIDE_LIGHT, bmp.get());
            draw_flat_obj(near.obj, SIDE_LIGHT, bmp.get());
        }
        EXPECT_EQ(pixel(bmp.get(), 163, 103), 0xFF0000u) << "near first: " << near_first;
        EXPECT_EQ(pixel(bmp.get(), 180, 100), 0x00FF00u) << "near first: " << near_first;
    }
}

TEST_F(Flat, FaceDrawnTwiceAtTheSameDepthKeepsItsFirstColour)
{
    test_mesh first = square(20, RED), second = square(20, GREEN);
    draw_flat_obj(first.obj, SIDE_LIGHT, bmp.get());
    draw_flat_obj(second.obj, SIDE_LIGHT, bmp.get());
    EXPECT_EQ(pixel(bmp.get(), 165, 105), 0xFF0000u);
    EXPECT_EQ(pixel(bmp.get(), 150, 110), 0xFF0000u);
}

struct colour_case {
    const char *name;
    type_vertex light;
    uint32_t expected;
};

const colour_case colour_cases[] = {
    {"factor 1 clamps every channel to white", {0, 0, 1, 1}, 0xFFFFFF},
    {"light of any length is normalised", {0, 0, 2, 1}, 0xFFFFFF},
    {"factor 0 gives the ambient colour", {1, 0, 0, 1}, 0x321996},
    {"negative factor gives the ambient colour", {0, 0, -1, 1}, 0x321996},
    {"factor 0.8 clamps blue only", {0, 0.6f, 0.8f, 1}, 0xFEE5FF},
};

TEST_F(Flat, LitColourIsAmbientPlusFactorClampedAt255)
{
    for (const colour_case &c : colour_cases) {
        init_zbuffer();
        test_mesh t = square(20, {50, 25, 150});
        const type_vertex light = c.light;
        draw_flat_obj(t.obj, light, bmp.get());
        EXPECT_EQ(pixel(bmp.get(), 165, 105), c.expected) << c.name;
        EXPECT_EQ(light.z, c.light.z) << c.name;
    }
}

TEST_F(Flat, DegenerateFacesFaceTheViewerUnlitAndFillNothing)
{
    test_mesh t({at_pixel(100, 50), at_pixel(110, 50), at_pixel(120, 50), at_pixel(100, 60), at_pixel(100, 70)},
                {{0, 1, 2, {}}, {0, 3, 4, {}}, {0, 0, 3, {}}}, RED);
    draw_flat_obj(t.obj, SIDE_LIGHT, bmp.get());
    for (int f = 0; f < 3; f++) {
        EXPECT_EQ(t.xface_norms[f].x, 0.0f) << f;
        EXPECT_EQ(t.xface_norms[f].y, 0.0f) << f;
        EXPECT_EQ(t.xface_norms[f].z, 0.0f) << f;
        EXPECT_EQ(t.factors[f], 0.0f) << f;
    }
    EXPECT_EQ(drawn_count(), 0);
}

TEST_F(Flat, ObjectWithoutFacesStillTransformsItsVertices)
{
    test_mesh t({{1, 2, 3, 0}}, {}, RED);
    t.obj.o2x_mat[0][3] = 10;
    t.obj.x2w_mat[1][3] = 20;
    draw_flat_obj(t.obj, SIDE_LIGHT, bmp.get());
    EXPECT_EQ(t.xverts[0].x, 11.0f);
    EXPECT_EQ(t.xverts[0].y, 22.0f);
    EXPECT_EQ(t.xverts[0].z, -509.0f);
    EXPECT_EQ(t.xverts[0].w, 1.0f);
    EXPECT_EQ(drawn_count(), 0);
}

TEST_F(Flat, PlacementMatrixActsAfterTheSecondMatrix)
{
    // x2w scales x by 2 first, then o2x moves by 10: 1 -> 2 -> 12 (the other order gives 22).
    test_mesh t({{1, 0, 0, 1}}, {}, RED);
    t.obj.x2w_mat[0][0] = 2;
    t.obj.o2x_mat[0][3] = 10;
    draw_flat_obj(t.obj, SIDE_LIGHT, bmp.get());
    EXPECT_EQ(t.xverts[0].x, 12.0f);
}

TEST_F(Flat, PixelsOutsideTheClipRectangleAreNotDrawnButTheirDepthIs)
{
    bmp->cl = 110;
    test_mesh t = triangle({100, 50}, {120, 50}, {100, 70});
    draw_flat_obj(t.obj, SIDE_LIGHT, bmp.get());
    EXPECT_EQ(pixel(bmp.get(), 105, 52), BACKGROUND);
    EXPECT_EQ(depth_at(105, 52), -512.0f);
    EXPECT_EQ(pixel(bmp.get(), 110, 52), 0xFF0000u);
}

TEST_F(Flat, OtherDepthsGetTheRawValueThroughPutpixel)
{
    set_color_depth(16);
    bitmap_ptr b16(create_bitmap(320, 200));
    set_color_depth(32);
    clear(b16.get());
    Hline(10, 20, -100, -100, 5, {0, 0x12, 0x34}, b16.get());
    const auto *row = reinterpret_cast<const uint16_t *>(b16->line[5]);
    EXPECT_EQ(row[10], 0x1234);
    EXPECT_EQ(row[19], 0x1234);
    EXPECT_EQ(row[20], 0);
}

TEST_F(Flat, ScanEdgeWritesOnlyScreenRows)
{
    ledge[6] = 12345;
    scan_edge(10, -5, -100, 20, 5, -200, ledge, lz);
    EXPECT_EQ(ledge[0], 15);
    EXPECT_EQ(lz[0], -150.0f);
    EXPECT_EQ(ledge[5], 20);
    EXPECT_EQ(lz[5], -200.0f);
    EXPECT_EQ(ledge[6], 12345);

    redge[194] = 777;
    scan_edge(0, 195, -1, 10, 205, -1, redge, rz);
    EXPECT_EQ(redge[194], 777);
    EXPECT_EQ(redge[195], 0);
    EXPECT_EQ(redge[199], 4);
}

TEST_F(Flat, ScanEdgeOfOneRowWritesItsUpperEnd)
{
    scan_edge(7.9f, 30, -3, 50, 30, -9, ledge, lz);
    EXPECT_EQ(ledge[30], 7);
    EXPECT_EQ(lz[30], -3.0f);
}

TEST_F(Flat, XchgSwaps)
{
    int a = 1, b = 2;
    xchg(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

// The point that lands on screen pixel (sx, sy) at camera depth d, exactly
// where -d / 512 is a power of two.
type_vertex at_pixel_depth(float sx, float sy, float d)
{
    return {(sx - 160) * -d / 512, (sy - 100) * -d / 512, d + 512, 1};
}

// Faces with corners on the last columns that count as well inside the
// screen (1 and 316), tilted in depth, give the same pixels and depths on a
// whole-screen target as through the clipped path (a clip rectangle that
// ends at column 319, which is never drawn anyway).
TEST_F(Flat, FacesWellInsideTheScreenDrawAsTheClippedPathDoes)
{
    test_mesh t({at_pixel_depth(1, 0, -512), at_pixel_depth(316, 3, -256), at_pixel_depth(1, 199, -1024),
                 at_pixel_depth(316, 199, -512), at_pixel_depth(160, 90, -256), at_pixel_depth(2, 120, -256)},
                {{0, 1, 2, {}}, {1, 3, 2, {}}, {4, 3, 5, {}}, {0, 4, 5, {}}}, RED);
    std::vector<uint32_t> pixels[2];
    std::vector<float> depths[2];
    for (int clipped = 0; clipped < 2; clipped++) {
        bitmap_ptr target = background_bitmap();
        target->cr = clipped ? 319 : 320;
        init_zbuffer();
        draw_flat_obj(t.obj, SIDE_LIGHT, target.get());
        for (int y = 0; y < 200; y++)
            for (int x = 0; x < 320; x++) {
                pixels[clipped].push_back(pixel(target.get(), x, y));
                depths[clipped].push_back(depth_at(x, y));
            }
    }
    EXPECT_EQ(pixels[0], pixels[1]);
    EXPECT_EQ(depths[0], depths[1]);
    EXPECT_EQ(pixels[0][320 * 198 + 1], 0xFF0000u);  // the faces reach both border columns
    EXPECT_EQ(pixels[0][320 * 197 + 315], 0xFF0000u);
    EXPECT_NE(depths[0][320 * 100 + 100], depths[0][320 * 100 + 101]);  // and are tilted
}

TEST_F(Flat, CornersProjectedBeyondTheIntRangeStayDefined)
{
    // Columns saturate at the int range; the span is clamped to the screen.
    test_mesh t({at_pixel(-1e30f, 50), at_pixel(1e30f, 50), at_pixel(100, 60)}, {{0, 1, 2, {}}}, RED);
    draw_flat_obj(t.obj, SIDE_LIGHT, bmp.get());
    EXPECT_EQ(redge[50], INT_MAX);
    EXPECT_EQ(ledge[50], INT_MIN);
    EXPECT_EQ(pixel(bmp.get(), 0, 50), 0xFF0000u);
    EXPECT_EQ(pixel(bmp.get(), 318, 50), 0xFF0000u);
}

}  // namespace
