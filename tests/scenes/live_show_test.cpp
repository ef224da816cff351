// The real program under Xvfb, started as a viewer starts it: "32" typed at
// its prompt, the music playing in real time on SDL's dummy audio device.
// Screenshots taken in the first three scenes show those scenes, and Esc held
// brings the show to its farewell within a few seconds.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/music.h"
#include "platform/gfx.h"
#include "platform/offline.h"
#include "scenes/frame.h"

namespace {

using clock_type = std::chrono::steady_clock;
using seconds = std::chrono::duration<double>;

constexpr int DISPLAY_W = 1280, DISPLAY_H = 960;   // 4:3, so the picture fills it

// Seconds from the start of the song to the start of each position, from the
// module itself played on the virtual clock.
std::vector<double> position_starts(int last)
{
    std::vector<double> starts{0.0};
    gfx_use_offline({}, {});
    allegro_init();
    install_timer();
    music_setup();
    music_open();
    music_load("data//qelm.xm");
    music_play();
    for (long frame = 0; int(starts.size()) <= last && frame < 600L * FRAME_RATE; frame++) {
        vsync();
        while (mp_sngpos >= int(starts.size()))
            starts.push_back(double(gfx_virtual_frame()) / FRAME_RATE);
    }
    music_close();
    allegro_exit();
    return starts;
}

struct child {
    pid_t pid = -1;
    int in = -1, out = -1;      // its standard input and output, our ends
};

// Ends the child if it is still running when the test leaves.
struct reaper {
    const child &c;
    ~reaper()
    {
        if (c.pid > 0 && waitpid(c.pid, nullptr, WNOHANG) == 0) {
            kill(c.pid, SIGKILL);
            waitpid(c.pid, nullptr, 0);
        }
    }
};

// Starts a program with a pipe on its standard input; its standard output
// goes to `output` when given (so that it never waits for us), else to a pipe.
child spawn(const std::vector<std::string> &args, const std::vector<std::string> &env,
            const std::string &output = {})
{
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0)
        return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        if (output.empty())
            dup2(out[1], 1);
        else
            dup2(open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        for (int fd : {in[0], in[1], out[0], out[1]})
            close(fd);
        for (const std::string &e : env)
            putenv(const_cast<char *>(e.c_str()));
        std::vector<char *> argv;
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    return {pid, in[1], out[0]};
}

// Waits up to `limit` for the child to end; its exit status, or -1.
int wait_for(const child &c, seconds limit)
{
    auto end = clock_type::now() + limit;
    do {
        int status;
        if (waitpid(c.pid, &status, WNOHANG) == c.pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (clock_type::now() < end);
    return -1;
}

std::string read_file(const std::string &name)
{
    std::string text;
    FILE *f = fopen(name.c_str(), "rb");
    char chunk[4096];
    size_t got;
    while (f && (got = fread(chunk, 1, sizeof chunk, f)) > 0)
        text.append(chunk, got);
    if (f)
        fclose(f);
    return text;
}

int run_command(const std::string &command) { return system(command.c_str()); }

// A virtual X display of its own, for the length of the test.
struct x_display {
    child server;
    std::string name;

    x_display()
    {
        server = spawn({"Xvfb", "-displayfd", "1", "-screen", "0",
                        std::to_string(DISPLAY_W) + "x" + std::to_string(DISPLAY_H) + "x24", "-nolisten", "tcp"},
                       {});
        std::string number;
        char ch;
        while (read(server.out, &ch, 1) == 1 && ch != '\n')
            number += ch;
        if (!number.empty())
            name = ":" + number;
    }
    ~x_display()
    {
        if (server.pid > 0) {
            kill(server.pid, SIGTERM);
            waitpid(server.pid, nullptr, 0);
        }
    }
    x_display(const x_display &) = delete;
};

// The screen as the viewer sees it, sampled back to 320x200 (0x00RRGGBB).
std::vector<uint32_t> screenshot(const std::string &display)
{
    std::string command = "import -display " + display + " -window root -depth 8 rgb:- 2>/dev/null";
    FILE *pipe = popen(command.c_str(), "r");
    std::vector<unsigned char> rgb(size_t(DISPLAY_W) * DISPLAY_H * 3);
    size_t got = pipe ? fread(rgb.data(), 1, rgb.size(), pipe) : 0;
    if (pipe)
        pclose(pipe);
    std::vector<uint32_t> picture;
    if (got != rgb.size())
        return picture;
    for (int y = 0; y < FRAME_H; y++)
        for (int x = 0; x < FRAME_W; x++) {
            int sx = (2 * x + 1) * DISPLAY_W / (2 * FRAME_W), sy = (2 * y + 1) * DISPLAY_H / (2 * FRAME_H);
            const unsigned char *p = &rgb[(size_t(sy) * DISPLAY_W + sx) * 3];
            picture.push_back(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    return picture;
}

// The share of pixels of the shot that equal the picture; mask-coloured
// pixels of the picture count as black.
double likeness(const std::vector<uint32_t> &shot, const char *file)
{
    PALETTE pal;
    BITMAP *pic = load_pcx(file, pal);
    if (!pic || shot.size() != size_t(FRAME_PIXELS))
        return 0.0;
    int same = 0;
    for (int y = 0; y < FRAME_H; y++)
        for (int x = 0; x < FRAME_W; x++) {
            uint32_t p = row32(pic, y)[x] & 0xFFFFFF;
            same += shot[y * FRAME_W + x] == (p == uint32_t(MASK_COLOR_32) ? 0 : p);
        }
    destroy_bitmap(pic);
    return double(same) / FRAME_PIXELS;
}

TEST(LiveShow, ShowsItsFirstScenesOnTheMusicAndEndsOnEsc)
{
    std::vector<double> at = position_starts(17);
    ASSERT_GE(at.size(), 18u) << "the module is shorter than the first scenes";
    set_color_depth(32);

    x_display x;
    ASSERT_FALSE(x.name.empty()) << "no Xvfb";
    const std::string output = PLK_BINARY_DIR "/live_show_output.txt";
    child show = spawn({PLK_BINARY_DIR "/src/plonkavia"}, {"DISPLAY=" + x.name, "SDL_AUDIODRIVER=dummy"}, output);
    ASSERT_GT(show.pid, 0);
    reaper end_show{show};
    ASSERT_EQ(write(show.in, "32\n", 3), 3);

    // The title appears as the music starts.
    auto title_limit = clock_type::now() + seconds(60);
    double title = 0;
    while (clock_type::now() < title_limit && (title = likeness(screenshot(x.name), "data/n_yoz_de.pcx")) < 0.7)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto song_start = clock_type::now();
    EXPECT_GE(title, 0.7) << "no title picture on the screen";

    auto shot_at = [&](double second) {
        std::this_thread::sleep_until(song_start + std::chrono::duration_cast<clock_type::duration>(seconds(second)));
        return screenshot(x.name);
    };
    // the earth before the still phasers, then the still bullet picture
    EXPECT_GE(likeness(shot_at((at[3] + at[5]) / 2), "data/n_phaser0.pcx"), 0.3) << "no phasers at position 4";
    EXPECT_GE(likeness(shot_at((at[15] + at[17]) / 2), "data/n_bull_1.pcx"), 0.9) << "no bullet at position 16";

    ASSERT_EQ(run_command("DISPLAY=" + x.name + " xdotool keydown Escape"), 0);
    int status = wait_for(show, seconds(10));
    EXPECT_EQ(status, 0) << "Esc held did not bring the show to its end";
    EXPECT_EQ(run_command("DISPLAY=" + x.name + " xdotool keyup Escape"), 0);
    EXPECT_NE(read_file(output).find("voila c'est fini"), std::string::npos) << "no farewell text";
}

} // namespace
