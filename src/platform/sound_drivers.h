// The three output drivers share libmikmod's software mixer for samples and
// voices; they differ in detection, in where the mixed sound goes and in what
// drives the mixing.
#pragma once

#include <mikmod.h>

constexpr int BYTES_PER_FRAME = 2;  // unsigned 8-bit, stereo
constexpr unsigned char SILENCE_BYTE = 0x80;

struct driver_calls {
    BOOL (*is_present)();
    int (*init)();
    void (*exit)();
    int (*play_start)();
    void (*play_stop)();
    void (*update)();
};

// A driver record whose sample and voice calls are the software mixer's.
MDRIVER software_mixer_driver(const char *name, const char *alias, const driver_calls &calls);

MDRIVER *sdl_output_driver();
MDRIVER *offline_output_driver();
