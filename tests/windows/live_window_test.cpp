// The Windows show under Wine on the X display of x_screen.h, as a viewer
// starts it: typing 32 shows the title full-screen, the same picture as the
// native show's; a key press and Esc held bring it to the farewell (UTF-8,
// with Windows line ends) and status 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "core/console.h"
#include "title_screen.h"

TEST(WindowsShow, TitleFullScreenThenKeyAndEscRunThroughToTheFarewell)
{
    ASSERT_EQ(media_files(), 33u) << "the generated media belong in " << MEDIA;
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    show_dir dir;
    process_result r = title_then_esc(dir);
    EXPECT_EQ(r.status, 0);
    std::string out = r.out;
    EXPECT_NE(out.find("\r\n"), std::string::npos) << "Windows line ends";
    out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());
    const std::string farewell = cp437_to_utf8(farewell_text());
    ASSERT_GE(out.size(), farewell.size()) << out;
    EXPECT_EQ(out.substr(out.size() - farewell.size()), farewell);
}
