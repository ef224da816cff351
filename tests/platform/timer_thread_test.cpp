// The live timer thread: procs run periodically beside the main thread until
// allegro_exit, which joins the thread (so what the procs wrote is then
// visible to the main thread without further synchronisation).
#include "platform/gfx.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using namespace std::chrono_literals;

std::atomic<int> fast_calls{0}, slow_calls{0};
int plain_calls = 0;  // written by the proc only; read after allegro_exit

void fast_proc()
{
    fast_calls++;
    plain_calls++;
}
void slow_proc() { slow_calls++; }

// Waits (without a time limit on the behaviour itself) until `n` calls came.
bool wait_for(const std::atomic<int> &calls, int n)
{
    for (auto give_up = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < give_up;) {
        if (calls >= n)
            return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

class TimerThread : public ::testing::Test {
protected:
    void SetUp() override
    {
        fast_calls = slow_calls = plain_calls = 0;
        allegro_init();
        install_timer();
    }
    void TearDown() override { allegro_exit(); }
};

TEST_F(TimerThread, ProcsRunUntilExitAndNotAfter)
{
    ASSERT_EQ(install_int(fast_proc, 2), 0);
    ASSERT_EQ(install_int(slow_proc, 10), 0);
    ASSERT_TRUE(wait_for(fast_calls, 20));
    ASSERT_TRUE(wait_for(slow_calls, 2));
    allegro_exit();
    int after_exit = fast_calls;
    EXPECT_EQ(plain_calls, after_exit);
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(fast_calls, after_exit);
}

// The thread waits for the first proc's due time when the second comes, and
// the timers move to make room for it: the wait must not hold on to the old
// place (the address sanitizer sees the read of freed memory at once).
TEST_F(TimerThread, InstallingWhileTheThreadWaitsIsSafe)
{
    ASSERT_EQ(install_int(slow_proc, 1000), 0);
    std::this_thread::sleep_for(50ms);
    ASSERT_EQ(install_int(fast_proc, 2), 0);
    EXPECT_TRUE(wait_for(fast_calls, 3));
    EXPECT_EQ(slow_calls, 0);
}

TEST_F(TimerThread, RunsAgainAfterARestart)
{
    install_int(fast_proc, 1);
    ASSERT_TRUE(wait_for(fast_calls, 3));
    allegro_exit();
    fast_calls = 0;
    allegro_init();
    install_int(fast_proc, 1);
    EXPECT_TRUE(wait_for(fast_calls, 3));
}

TEST_F(TimerThread, ExitWithoutTimersOrDisplayIsSafe)
{
    allegro_exit();
    allegro_exit();
    EXPECT_EQ(screen, nullptr);
}

TEST_F(TimerThread, InvalidPeriodsAreRefused)
{
    EXPECT_NE(install_int(fast_proc, 0), 0);
    EXPECT_NE(install_int(nullptr, 5), 0);
}

[[noreturn]] void exit_from_the_timer_thread() { std::exit(3); }

// exit() while the thread runs, as a library's fatal-error handler calls it
// (Xlib's does): from the main thread, and from a proc on the timer thread
// itself. A joinable thread at exit would end the process in abort.
TEST(TimerThreadExit, ExitWhileProcsRunEndsWithTheStatusGiven)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            allegro_init();
            install_int(fast_proc, 1);
            wait_for(fast_calls, 3);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            allegro_init();
            install_int(exit_from_the_timer_thread, 1);
            std::this_thread::sleep_for(20s);
            std::exit(1);
        },
        ::testing::ExitedWithCode(3), "");
}

}  // namespace
