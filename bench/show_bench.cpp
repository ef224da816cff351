// The whole show on the offline backend without any output: how many times
// faster than real time it renders, and per scene the mean and the slowest
// frame of the show's own work (the time from one advance of the virtual
// clock to the next shown frame). The start-up before the first frame is not
// a frame and is left out.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <sstream>

#include "core/demo.h"
#include "core/music.h"
#include "platform/frame_rate.h"
#include "platform/offline.h"

namespace {

struct scene_start {
    int pos, row;
    const char *name;
};

// Where each scene's first frame is shown.
const scene_start scenes[] = {
    {0, 0, "title"}, {3, 0, "earth"},  {15, 1, "spiral"},  {29, 1, "split"},
    {50, 1, "bump"}, {72, 1, "stars"}, {86, 1, "credits"}, {101, 1, "closing"},
};
constexpr int scene_count = sizeof scenes / sizeof scenes[0];

int scene_at(int pos, int row)
{
    int s = 0;
    while (s + 1 < scene_count && (pos > scenes[s + 1].pos || (pos == scenes[s + 1].pos && row >= scenes[s + 1].row)))
        s++;
    return s;
}

void BM_WholeShow(benchmark::State &state)
{
    using clock = std::chrono::steady_clock;
    double sum[scene_count] = {}, slowest[scene_count] = {};
    long count[scene_count] = {}, frames = 0;
    clock::time_point last;
    bool started = false;

    for (auto _ : state) {
        if (chdir(PLK_BINARY_DIR) != 0) {
            state.SkipWithError("no build directory");
            return;
        }
        gfx_use_offline({}, [&](const BITMAP *, long, bool shown) {
            clock::time_point now = clock::now();
            frames++;
            if (shown && started) {
                int s = scene_at(mp_sngpos, mp_patpos);
                double ms = std::chrono::duration<double, std::milli>(now - last).count();
                sum[s] += ms;
                slowest[s] = std::max(slowest[s], ms);
                count[s]++;
            }
            started = true;
            last = clock::now();
        });
        std::ostringstream console;
        std::streambuf *out = std::cout.rdbuf(console.rdbuf());
        clock::time_point start = clock::now();
        demo_main(32);
        double wall = std::chrono::duration<double>(clock::now() - start).count();
        std::cout.rdbuf(out);
        state.counters["x_real_time"] = double(frames) / frame_rate() / wall;
    }
    for (int s = 0; s < scene_count; s++) {
        std::string name = scenes[s].name;
        state.counters[name + "_mean_ms"] = count[s] ? sum[s] / count[s] : 0.0;
        state.counters[name + "_max_ms"] = slowest[s];
    }
}

}  // namespace

// The show's globals are built once per process, so the show runs once.
BENCHMARK(BM_WholeShow)->Iterations(1)->Unit(benchmark::kSecond);
