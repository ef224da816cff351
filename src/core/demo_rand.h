// The scenes' pseudo-random numbers: the C library's rand() sequence as it runs
// never seeded (0 to RAND_MAX), kept in a state of its own. The library's own
// rand() shares its state with random(), from which libmikmod draws at every
// note it plays (on the timer thread, live), so with it the streaks and the
// credits' jitter would differ from run to run.
#pragma once

int demo_rand();
