// The scenes' pseudo-random numbers: the C library's rand() sequence as it runs
// never seeded (0 to RAND_MAX), kept in a state of its own. The library's own
// rand() shares its state with random(), from which libmikmod draws at every
// note it plays (on the timer thread, live), so with it the streaks and the
// credits' jitter would differ from run to run.
#pragma once

#include <cstdint>

// The additive generator behind glibc's random() with its default 128-byte
// state: x[i] = x[i-3] + x[i-31] (mod 2^32), each result x[i] >> 1, seeded by
// the minimal standard generator and run 310 steps before the first result.
// Written out so that every C library (the browser's too) gives the same numbers.
class additive_rand {
public:
    explicit additive_rand(uint32_t seed);
    int32_t next();  // 0 to 2^31 - 1

private:
    static constexpr int DEGREE = 31, SEPARATION = 3;
    uint32_t state[DEGREE];
    int front = SEPARATION, rear = 0;
};

int demo_rand();
