#include "core/demo_rand.h"

namespace {
constexpr uint32_t NEVER_SEEDED = 1;  // the seed rand() starts from
}  // namespace

// The seed words come from 16807 x mod 2^31 - 1 (Schrage's method, in the C
// library's 32-bit words: a seed past 2^31 - 1 counts as negative); a seed of
// 0 would stay 0 and counts as 1.
additive_rand::additive_rand(uint32_t seed)
{
    int32_t word = int32_t(seed == 0 ? 1 : seed);
    state[0] = uint32_t(word);
    for (int i = 1; i < DEGREE; i++) {
        int32_t hi = word / 127773, lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0)
            word += 2147483647;
        state[i] = uint32_t(word);
    }
    for (int i = 0; i < DEGREE * 10; i++)
        next();
}

int32_t additive_rand::next()
{
    uint32_t value = state[front] += state[rear];
    front = (front + 1) % DEGREE;
    rear = (rear + 1) % DEGREE;
    return int32_t(value >> 1);
}

int demo_rand()
{
    static additive_rand g(NEVER_SEEDED);
    return g.next();
}
