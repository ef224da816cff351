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
    process_result r = title_then_esc(dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(ends_with_farewell(r.out)) << r.out;
}
