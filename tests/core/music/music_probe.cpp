// The music started and stopped as the live show does it, for the process
// tests: plays MODULE for SECONDS while the main thread is kept busy, then
// writes to REPORT the chosen driver and the song position seen every 20 ms.
// It prints nothing of its own, so all that appears is the music's output.
//   music_probe MODULE SECONDS REPORT [fail-output-init]
#include "core/music.h"
#include "platform/gfx.h"
#include "platform/sound.h"

#include <mikmod.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using steady = std::chrono::steady_clock;

struct sighting {
    long ms;
    int position, row;
};

constexpr auto SIGHTING_PERIOD = std::chrono::milliseconds(20);

// Spins without sleeping between sightings: the sound must not depend on
// the main thread.
std::vector<sighting> watch(double seconds)
{
    std::vector<sighting> seen;
    steady::time_point start = steady::now(), next = start;
    auto end = start + std::chrono::duration<double>(seconds);
    volatile unsigned long spin = 0;
    for (steady::time_point now = start; now < end; now = steady::now()) {
        spin = spin + 1;
        if (now < next)
            continue;
        next += SIGHTING_PERIOD;
        seen.push_back(
            {long(std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count()), mp_sngpos, mp_patpos});
    }
    return seen;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 4)
        return 2;
    if (argc > 4 && std::string(argv[4]) == "fail-output-init")
        sound_fail_output_init(true);
    music_setup();
    allegro_init();
    install_timer();
    music_open();
    music_load(argv[1]);
    std::string driver = md_driver->Name;
    music_play();
    std::vector<sighting> seen = watch(std::atof(argv[2]));
    music_close();
    allegro_exit();
    std::ofstream report(argv[3]);
    report << "driver " << driver << "\n";
    for (const sighting &s : seen)
        report << s.ms << " " << s.position << " " << s.row << "\n";
    return 0;
}
