// The written-out generator against the C library's own random_r, which the
// browser's C library does not have: the very same numbers for the seed the
// scenes use and for others, including seeds past 2^31 and the seed 0.
#include "core/demo_rand.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct glibc_rand {
    char state[128] = {};
    random_data data = {};
    explicit glibc_rand(unsigned seed) { initstate_r(seed, state, sizeof state, &data); }
    int32_t next()
    {
        int32_t r;
        random_r(&data, &r);
        return r;
    }
};

TEST(AdditiveRand, SameSequenceAsTheCLibrary)
{
    for (uint32_t seed : {1u, 0u, 2u, 12345u, 127773u, 2147483647u, 2147483648u, 4294967295u}) {
        additive_rand ours(seed);
        glibc_rand theirs(seed);
        for (int i = 0; i < 100000; i++)
            ASSERT_EQ(ours.next(), theirs.next()) << "seed " << seed << ", draw " << i;
    }
}

// The scenes' numbers are rand()'s never-seeded sequence: its well-known first
// values, and the same as rand() after srand(1).
TEST(AdditiveRand, DemoRandIsTheNeverSeededRand)
{
    additive_rand fresh(1);
    EXPECT_EQ(fresh.next(), 1804289383);
    EXPECT_EQ(fresh.next(), 846930886);
    srand(1);
    additive_rand again(1);
    for (int i = 0; i < 1000; i++)
        ASSERT_EQ(again.next(), rand()) << "draw " << i;
}

}  // namespace
