// console_kbhit: a byte waiting on a terminal counts until install_keyboard
// takes the keyboard over; a pipe is no console.
#include "platform/gfx.h"
#include "platform/offline.h"

#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>

namespace {

// Puts `fd` in place of standard input for the lifetime of the object.
struct stdin_replaced {
    int saved;
    explicit stdin_replaced(int fd) : saved(dup(STDIN_FILENO)) { dup2(fd, STDIN_FILENO); }
    ~stdin_replaced()
    {
        dup2(saved, STDIN_FILENO);
        close(saved);
    }
};

class ConsoleKbhit : public ::testing::Test {
protected:
    void SetUp() override
    {
        gfx_use_offline({}, {});
        allegro_init();
    }
    void TearDown() override { allegro_exit(); }
};

TEST_F(ConsoleKbhit, SeesAByteTypedAtTheTerminalUntilTheHandlerOwnsTheKeyboard)
{
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    {
        stdin_replaced in(slave);
        EXPECT_FALSE(console_kbhit());
        ASSERT_EQ(write(master, "x\n", 2), 2);
        for (int i = 0; i < 1000 && !console_kbhit(); i++)
            usleep(1000);  // the line discipline passes it on
        EXPECT_TRUE(console_kbhit());
        install_keyboard();
        EXPECT_FALSE(console_kbhit());
        remove_keyboard();
        EXPECT_TRUE(console_kbhit());
    }
    close(master);
    close(slave);
}

TEST_F(ConsoleKbhit, APipeIsNoConsole)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], "x", 1), 1);
    {
        stdin_replaced in(fds[0]);
        EXPECT_FALSE(console_kbhit());
    }
    close(fds[0]);
    close(fds[1]);
}

}  // namespace
