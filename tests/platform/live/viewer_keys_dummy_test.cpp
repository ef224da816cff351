// The viewer's keys and the pause without any window system: SDL's dummy
// video driver, key events pushed into SDL's queue as a keyboard would put
// them there, and the live input's pump that the display calls every frame.
#include "platform/gfx.h"
#include "platform/live/live.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using steady = std::chrono::steady_clock;

constexpr int SET1_P = 25, SET1_ENTER = 28, SET1_F11 = 87, SET1_T = 20;

void push_key(SDL_Scancode code, Uint16 mod = KMOD_NONE)
{
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
}

std::atomic<int> timer_calls{0};
void count_timer_call() { timer_calls++; }

struct DummyVideo : ::testing::Test {
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        live_keyboard_install();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override
    {
        timer_thread_stop();
        live_keyboard_remove();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

TEST_F(DummyVideo, ViewerKeysReachNeitherKeyNorKeypressed)
{
    push_key(SDL_SCANCODE_F11);
    push_key(SDL_SCANCODE_RETURN, KMOD_LALT);
    push_key(SDL_SCANCODE_F11);
    push_key(SDL_SCANCODE_RETURN, KMOD_LALT);
    live_pump_events();
    EXPECT_EQ(key[SET1_F11], 0);
    EXPECT_EQ(key[SET1_ENTER], 0);
    EXPECT_FALSE(live_key_pressed_yet());
    // A key of the show's own still gets through.
    push_key(SDL_SCANCODE_T);
    live_pump_events();
    EXPECT_TRUE(live_key_pressed_yet());
}

// P holds the pump, and with it the show's thread, with the timer stopped,
// until P comes again; then the timer goes on without catching up.
TEST_F(DummyVideo, PHoldsTheShowAndTheTimerUntilPAgain)
{
    timer_calls = 0;
    install_int(count_timer_call, 10);
    std::this_thread::sleep_for(100ms);
    ASSERT_GT(timer_calls, 3) << "the timer runs";
    std::thread viewer([] {
        std::this_thread::sleep_for(50ms);
        push_key(SDL_SCANCODE_P);
        std::this_thread::sleep_for(800ms);
        push_key(SDL_SCANCODE_P);
    });
    // The pump of every frame: the pause begins within one of them and holds it.
    steady::time_point start = steady::now(), pumped = start;
    int calls_before = 0;
    while (steady::now() - start < 300ms) {
        std::this_thread::sleep_for(2ms);
        calls_before = timer_calls;
        pumped = steady::now();
        live_pump_events();
    }
    auto held = steady::now() - pumped;
    int calls_during = timer_calls - calls_before;
    viewer.join();
    EXPECT_GE(held, 700ms) << "the pause held the show's thread";
    EXPECT_LE(calls_during, 2) << "no timer proc ran while paused";
    int calls_resumed = timer_calls;
    std::this_thread::sleep_for(200ms);
    EXPECT_LE(timer_calls - calls_resumed, 22) << "no catch-up after the resume";
    EXPECT_GE(timer_calls - calls_resumed, 10) << "the timer runs again";
    EXPECT_EQ(key[SET1_P], 0);
    EXPECT_FALSE(live_key_pressed_yet());
}

}  // namespace
