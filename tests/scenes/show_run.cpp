/*
 * Runs demo_main on scripted keys, turning clock advances into steps for the observer while
 * standard output is captured.
 */
#include "show_run.h"

#include <gtest/gtest.h>

#include "core/demo.h"
#include "core/music.h"

show_result run_show(const offline_keys &keys, step_observer observe)
{
    song_state last;
    gfx_use_offline(keys, [&](const BITMAP *screen, long frame, bool shown) {
        song_state now{mp_sngpos.load(), mp_patpos.load()};
        observe(screen, clock_step{frame, shown, last, now});
        // Updated only after observe, so this step's after becomes the next one's at_blit.
        last = now;
    });

    testing::internal::CaptureStdout();
    int status = demo_main(32);
    fflush(stdout);
    std::string output = testing::internal::GetCapturedStdout();
    return {status, output};
}
