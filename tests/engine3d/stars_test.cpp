// The star field: which stars land where, and what is never written.
#include <gtest/gtest.h>

#include <vector>

#include "core/tables.h"
#include "engine3d/matrix.h"
#include "engine3d/stars.h"
#include "test_mesh.h"

namespace {

// White is also what do_star_field is expected to write; the 32-bit bitmap keeps the value exact,
// so tests compare with ==.
constexpr uint32_t WHITE = 0xFFFFFF;
// Filler for unused slots. do_star_field takes no count, so the tests hand it 512 stars, and a
// negative depth keeps the spare ones off the bitmap.
constexpr type_vertex BEHIND = {0, 0, -1, 1};

class Stars : public testing::Test {
protected:
    static void SetUpTestSuite() { init_dots(); }
    // Each test gets a fresh fixture whose matrix starts uninitialised, so it is filled here;
    // tests may then edit it freely.
    void SetUp() override { matrix_ident(identity); }
    double identity[4][4];
    bitmap_ptr bmp = background_bitmap();

    // Scans row by row, so the result is ordered by y, then x, and expected lists must follow that
    // order. A pixel that is neither white nor background fails the test at once.
    std::vector<std::pair<int, int>> white_pixels() const
    {
        std::vector<std::pair<int, int>> found;
        for (int y = 0; y < 200; y++)
            for (int x = 0; x < 320; x++)
                if (pixel(bmp.get(), x, y) == WHITE)
                    found.push_back({x, y});
                else
                    EXPECT_EQ(pixel(bmp.get(), x, y), BACKGROUND) << x << ", " << y;
        return found;
    }
};

TEST_F(Stars, LatticeThroughIdentityShowsFourStars)
{
    do_star_field(dots, identity, bmp.get());
    const std::vector<std::pair<int, int>> expected = {{86, 26}, {233, 26}, {86, 173}, {233, 173}};
    EXPECT_EQ(white_pixels(), expected);
}

TEST_F(Stars, StarsAreNotChanged)
{
    std::vector<type_vertex> before(dots, dots + 512);
    // Moving the stars 9 in depth makes a transformed star differ from its source; under a plain
    // identity, a result written back into dots would go unnoticed.
    identity[2][3] = 9;
    do_star_field(dots, identity, bmp.get());
    for (int i = 0; i < 512; i++) {
        EXPECT_EQ(dots[i].x, before[i].x) << i;
        EXPECT_EQ(dots[i].z, before[i].z) << i;
        EXPECT_EQ(dots[i].w, before[i].w) << i;
    }
}

// At depth 512 a star at (x, y) lands on pixel (160 - x, 100 - y).
struct star_case {
    const char *name;
    type_vertex star;
    std::vector<std::pair<int, int>> drawn;
};

// The first case gives 160 + 159 = 319 and 100 + 99 = 199. Together the edge cases fix the
// drawable area at columns 1 to 319 and rows 1 to 199, and the nearest depth between 0.09 and
// 0.11. An empty list means nothing is drawn.
const star_case star_cases[] = {
    {"bottom-right corner (319, 199) is drawn", {-159, -99, 512, 1}, {{319, 199}}},
    {"column 1 is drawn", {159, 0, 512, 1}, {{1, 100}}},
    {"column 0 is not", {160, 0, 512, 1}, {}},
    {"row 0 is not", {0, 100, 512, 1}, {}},
    {"column 320 is outside", {-160, 0, 512, 1}, {}},
    {"row 200 is outside", {0, -100, 512, 1}, {}},
    {"far outside", {-1e30f, 1e30f, 512, 1}, {}},
    {"behind the viewer", {0, 0, -5, 1}, {}},
    {"at the viewer", {0, 0, 0, 1}, {}},
    {"just short of the nearest depth", {0, 0, 0.09f, 1}, {}},
    {"just past the nearest depth", {0, 0, 0.11f, 1}, {{160, 100}}},
    {"positive x lands left, positive y above", {10, 20, 512, 1}, {{150, 80}}},
};

TEST_F(Stars, BoundsAndDepthTest)
{
    for (const star_case &c : star_cases) {
        // The cases share one bitmap, so a star left from the case before would be counted again.
        clear_to_color(bmp.get(), BACKGROUND);
        std::vector<type_vertex> stars(512, BEHIND);
        stars[7] = c.star;
        do_star_field(stars.data(), identity, bmp.get());
        EXPECT_EQ(white_pixels(), c.drawn) << c.name;
    }
}

TEST_F(Stars, TwoStarsOnOnePixelLeaveItWhite)
{
    std::vector<type_vertex> stars(512, BEHIND);
    stars[0] = {10, 20, 512, 1};
    // Twice the depth halves the offsets: 20 * 512 / 1024 = 10 and 40 * 512 / 1024 = 20, the same
    // pixel as the first star.
    stars[511] = {20, 40, 1024, 1};
    do_star_field(stars.data(), identity, bmp.get());
    const std::vector<std::pair<int, int>> expected = {{150, 80}};
    EXPECT_EQ(white_pixels(), expected);
}

TEST_F(Stars, MatrixMovesTheStars)
{
    std::vector<type_vertex> stars(512, BEHIND);
    stars[3] = {0, 0, 0, 1};
    // Column 3 holds the translation: the star at the origin moves to (-10, 0, 512) and lands on
    // column 160 + 10 = 170.
    identity[0][3] = -10;
    identity[2][3] = 512;
    do_star_field(stars.data(), identity, bmp.get());
    const std::vector<std::pair<int, int>> expected = {{170, 100}};
    EXPECT_EQ(white_pixels(), expected);
}

}  // namespace
