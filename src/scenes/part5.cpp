// The split and stretch scene: a still picture, torn into sliding strips for a
// fixed 80 frames, shown torn (the second picture takes over late in the
// section), then stretched and squeezed in travelling bands.
#include "core/demo.h"
#include "effects/defo.h"
#include "effects/transitions.h"
#include "scenes/frame.h"
#include "scenes/scenes.h"

constexpr int SLIDE_SHIFT = 3;   // pixels or rows per step
constexpr int SLIDE_PAIRS = 10;  // step pairs per slide call

void part5()
{
    unsigned int i = 0;  // wave phase
    unsigned int j = 0;  // wave amplitude, hundredths of a pixel
    BITMAP *murtmp = murder[0];
    clear(buffer);
    int m = 0;

    BITMAP *on_screen = nullptr;
    while (section_runs(28, 32))
        still_frame(murder[m], buffer, on_screen);

    // The transition has neither cue nor key test: it always shows its 80 frames.
    clear(buffer);
    slides1(SLIDE_SHIFT, 0, SLIDE_PAIRS, murtmp, buffer);
    slides2(SLIDE_SHIFT, 0, SLIDE_PAIRS, murtmp, buffer);
    slides1(0, SLIDE_SHIFT, SLIDE_PAIRS, murtmp, buffer);
    slides2(0, SLIDE_SHIFT, SLIDE_PAIRS, murtmp, buffer);

    clear(buffer);
    on_screen = nullptr;  // the slides drew over it
    while (section_runs(36, 0)) {
        still_frame(murder[m], buffer, on_screen);
        if (zik_pos(35, 52))
            m = 1;
    }

    clear(buffer);
    while (section_runs(49, 0)) {
        de2(murder[m], buffer, static_cast<int>(j), static_cast<int>(i));
        blit_whole(buffer, screen);
        i += 10;
        j += 12;
    }
}
