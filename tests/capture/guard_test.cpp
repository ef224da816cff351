// Runs that could never end by themselves are stopped with a message: a song
// that has stopped long before the show's last cue, with no key to come.
#include <gtest/gtest.h>

#include <regex>

#include "capture_run.h"
#include "support/song_fixture.h"

namespace {

// The generated media with a module of one 64-row position in place of the tune.
fs::path media_with_short_song(const fs::path &dir)
{
    fs::path media = dir / "media";
    fs::create_directories(media / "data");
    for (const fs::directory_entry &e : fs::directory_iterator(fs::path(PLK_BINARY_DIR) / "data"))
        if (e.path().filename() != "qelm.xm")
            fs::create_symlink(e.path(), media / "data" / e.path().filename());
    fs::rename(write_song(fixture_song({64}, 6, 125), (media / "data").string()), media / "data" / "qelm.xm");
    return media;
}

TEST(CaptureGuards, ASongThatEndsBeforeTheShowStopsTheRun)
{
    fs::path dir = scratch("guard-short-song");
    fs::path media = media_with_short_song(dir);
    fs::create_directory(dir / "run");
    capture_result r = capture(dir / "run", "--wav w.wav --timeline t.csv --media '" + media.string() + "'");
    EXPECT_EQ(r.status, 1);
    // Refused at start-up by the module check (on standard output, as the
    // show's other start-up failures), or stopped once the song is over.
    EXPECT_TRUE(std::regex_search(r.out + r.err, std::regex("the song ended at frame \\d+|bad module .*qelm\\.xm")))
        << r.out << r.err;
    EXPECT_EQ(files_left(dir / "run"), std::vector<std::string>{});
}

}  // namespace
