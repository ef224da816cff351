// The show's sections as a viewer sees them. Each section has a test telling
// whether the screen holds its frame n, built from the pictures, the effects
// and what the scenes leave in the shared bitmaps, so that a run can be cut
// into sections by what its frames show alone.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "show_run.h"

struct section {
    std::string name;
    std::optional<song_state> cue;       // song state at which its first frame is drawn
    std::function<bool(int n)> matches;  // is the screen frame n of this section?
    std::function<void()> accept;        // keeps what the last match computed
};

// What a frame showed: its section (-1 when it fits none), its index within
// it, and the detail some sections record (phaser picture, credit picture).
struct shown_frame {
    clock_step step;
    int section, n;
    int detail;
};

struct course {
    std::vector<section> sections;
    int current = -1, n = 0;
    std::vector<shown_frame> frames;
};

// The whole show in order, from the title to the closing missiles.
course show_course();

// Classifies one advance of the clock (frames not shown are ignored).
void course_observe(course &c, const BITMAP *screen, const clock_step &step);

// Index of a section by name (-1 if none).
int section_index(const course &c, const std::string &name);

// The first frame of each section that showed any, in show order.
std::vector<shown_frame> section_starts(const course &c);

// Section names used by the tests.
namespace sec {
inline const char *const
    title = "title picture",
    *const first_flash = "first shot flash", *const first_shot = "first shot",
    *const second_flash = "second shot flash", *const second_shot = "second shot",
    *const earth = "earth before the phasers", *const pix2 = "still picture", *const flash = "white flash",
    *const ripple = "rippling picture", *const bullet = "bullet picture", *const winding = "winding spiral",
    *const fixed_winding = "spiral at a fixed twist", *const streaks = "streaks and missile",
    *const murder0 = "first murder picture", *const transition = "strip transition", *const torn = "torn picture",
    *const murder1 = "second murder picture", *const stretch = "stretched picture", *const waves = "full waves",
    *const falling = "falling waves", *const help_grows = "first relief grows",
    *const help_flat = "first relief flattens", *const head_grows = "second relief grows",
    *const head_flat = "second relief flattens", *const swing = "swinging stars", *const flight = "stars fly away",
    *const far_stars = "far stars", *const code = "code heading", *const code_credits = "code credits",
    *const gfx = "graphics heading", *const gfx_credits = "graphics credits", *const music = "music heading",
    *const music_credit = "music credit", *const closing = "closing missiles";
}

// The screen of the frame being observed, as 0x00RRGGBB (for checks of
// chosen moments made from an observer).
const uint32_t *observed_pixels();
