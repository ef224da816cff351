// The cue test against a writer on another thread: the player's one store of
// the song position (position, then row) and zik_pos reading row, then
// position, must never pair a new row with an old position. In each round the
// writer moves the song backwards, from (5, 20) to (4, 21), while the reader
// tests the cue (4, 20): passed in neither state, it is seen passed only when
// the new row is read with the old position.
#include "core/music.h"
#include "platform/gfx.h"
#include "platform/offline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(ReadOrder, NoCueSeenEarlyWhileTheWriterMovesBackwards)
{
    gfx_use_offline({}, nullptr);  // the wake-ups go nowhere
    constexpr long ROUNDS = 3000000;
    std::atomic<long> go{-1}, ack{-1};
    std::thread writer([&] {
        for (long r = 0; r < ROUNDS; r++) {
            publish_song_position(5, 20, 125);
            go = r;
            publish_song_position(4, 21, 125);
            while (ack != r)
                ;
        }
    });
    long early = 0, reads = 0;
    for (long r = 0; r < ROUNDS; r++) {
        while (go != r)
            ;
        do {
            early += zik_pos(4, 20);
            reads++;
        } while (mp_patpos != 21 || mp_sngpos != 4);
        ack = r;
    }
    writer.join();
    EXPECT_EQ(early, 0) << "zik_pos(4, 20) true in " << early << " of " << reads << " reads";
}

}  // namespace
