#include "core/demo_rand.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr unsigned NEVER_SEEDED = 1;  // the seed rand() starts from
constexpr size_t STATE_BYTES = 128;   // the size of the C library's default state

struct generator {
    char state[STATE_BYTES] = {};
    random_data data = {};
    generator() { initstate_r(NEVER_SEEDED, state, sizeof state, &data); }
};

}  // namespace

int demo_rand()
{
    static generator g;
    int32_t r;
    random_r(&g.data, &r);
    return r;
}
