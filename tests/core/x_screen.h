// The X display the live program tests run the program on (xvfb-run with the
// X_SCREEN_W x X_SCREEN_H screen that plk_live_program_test in
// tests/CMakeLists.txt gives them, where the 4:3 picture fills the screen at
// 5x6 screen pixels per picture pixel): the program started on it, screenshots
// of it, and keys sent to it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/screen.h"
#include "run_process.h"
#include "show_dir.h"

constexpr int SCALE_X = X_SCREEN_W / SCREEN_W, SCALE_Y = X_SCREEN_H / SCREEN_H;

// The real program in `dir` as a viewer starts it: "32" typed at its prompt,
// the sound on SDL's dummy device.
inline process_run viewer_run(const show_dir &dir)
{
    process_run run;
    run.program = PLONKAVIA;
    run.directory = dir.dir.path.string();
    run.input = "32\n";
    run.set_env = {{"LC_ALL", "C"}, {"SDL_AUDIODRIVER", "dummy"}};
    return run;
}

// The X screen, sampled at the centre of each picture pixel, as 0x00RRGGBB;
// empty when no screenshot of the expected size could be taken. The shot is
// written into `dir`.
inline std::vector<uint32_t> screenshot_at_picture_pixels(const std::filesystem::path &dir)
{
    std::filesystem::path shot = dir / "shot.ppm";
    std::string command = "import -window root -depth 8 ppm:" + shot.string();
    if (std::system(command.c_str()) != 0)
        return {};
    std::ifstream in(shot, std::ios::binary);
    std::string magic;
    int w = 0, h = 0, max = 0;
    in >> magic >> w >> h >> max;
    in.get();
    if (magic != "P6" || w != X_SCREEN_W || h != X_SCREEN_H || max != 255)
        return {};
    std::vector<unsigned char> rgb(size_t(w) * h * 3);
    in.read(reinterpret_cast<char *>(rgb.data()), std::streamsize(rgb.size()));
    std::vector<uint32_t> picture(SCREEN_PIXELS);
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x) {
            const unsigned char *p = &rgb[(size_t(y * SCALE_Y + SCALE_Y / 2) * w + x * SCALE_X + SCALE_X / 2) * 3];
            picture[size_t(y) * SCREEN_W + x] = uint32_t(p[0] << 16 | p[1] << 8 | p[2]);
        }
    return picture;
}

inline int xdotool(const std::string &args) { return std::system(("xdotool " + args).c_str()); }
