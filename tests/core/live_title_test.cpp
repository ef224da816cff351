// The real program on the X display of x_screen.h: typing 32 shows the title
// full-screen; a key press and Esc held bring it to the farewell text and
// status 0.
#include <gtest/gtest.h>

#include <cstdlib>

#include "title_screen.h"

TEST(LiveProgram, TitleFullScreenThenKeyAndEscRunThroughToTheFarewell)
{
    ASSERT_EQ(media_files(), 33u) << "the generated media belong in " << MEDIA;
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    show_dir dir;
    running_process show = start_process(viewer_run(dir));

    EXPECT_EQ(wait_for_title(dir), 0u) << "title pixels not on the screen";

    xdotool("mousemove 800 600");
    xdotool("key space");
    process_result r = end_with_esc_held(show);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(ends_with_farewell(r.out)) << r.out;
}
