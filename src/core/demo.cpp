// The spine of the show: start-up, the scenes in their fixed order, shut-down.
#include "core/demo.h"

#include <cstdio>
#include <iostream>

#include "core/console.h"
#include "core/cosinus.h"
#include "core/farewell.h"
#include "core/media.h"
#include "core/music.h"
#include "core/tables.h"
#include "effects/onde.h"
#include "engine3d/ase_file.h"
#include "engine3d/init3d.h"
#include "scenes/scenes.h"

namespace {

constexpr const char *BANNER[] = {
    "Plonkavia !!!\n",
    "yoz's third demo, for the OXA party,\n",
    "need VESA 2.0, and lot of luck for working\n",
    "c u soon, and i hope you'll enjoy\n",
    "_-YoZ put a lOlipOp in your liFe-_\n\n",
};

constexpr int OFFSCREEN_DEPTH = 32;
constexpr const char *MUSIC_FILE = "data//qelm.xm";

void ask_depth_question()
{
    con_write("\n\nentrer bpp??? (16/24/32)\n\n");
    fflush(stdout);
}

// The typed depth: one decimal integer; anything else leaves 0.
int read_bpp()
{
    int bpp = 0;
    std::cin >> bpp;
    return bpp;
}

void load_meshes()
{
    read_ase_file("data//n_3d_mi2.ase", missil2);
    read_ase_file("data//n_3d_mi3.ase", missil3);
    read_ase_file("data//n_3d_ear.ase", earth);
}

void load_raw_files()
{
    load_help();
    load_pal_ind();
    load_head();
}

// The show after the depth question: start-up, the scenes, shut-down.
int run_demo(int bpp)
{
    if (!init_data(bpp))
        return 0;
    run_scenes();
    del_data();
    return 0;
}

}  // namespace

void print_banner()
{
    for (const char *line : BANNER)
        con_write(line);
}

void start_library()
{
    allegro_init();
    install_timer();
    install_keyboard();
}

void build_tables()
{
    init_cosinus();
    init_dist();
    init_traj();
    init_dots();
    onde1 = new uint[SCREEN_PIXELS];
    onde2 = new uint[SCREEN_PIXELS];
    initonde(onde1, onde2, 50, 50, 150, 70);
    bump_map = new uchar[SCREEN_PIXELS]();
    temp_ind = new uchar[SCREEN_PIXELS]();
    init_base();
    init_costab();
}

// The library ignores any depth but 8, 15, 16, 24 and 32, which keeps the 32
// that every off-screen bitmap was made at.
bool set_screen(int bpp)
{
    set_color_depth(bpp);
    return set_gfx_mode(GFX_VESA2L, SCREEN_W, SCREEN_H, 0, 0) == 0;
}

// The music is set up before the library and started last; the meshes are
// placed once read; every picture is made at 32 bits, and the depth given
// applies to the screen alone.
int init_data(int bpp)
{
    music_setup();
    start_library();
    music_open();
    music_load(MUSIC_FILE);
    music_check_cues(MUSIC_FILE);
    load_meshes();
    init_3d();
    build_tables();
    set_color_depth(OFFSCREEN_DEPTH);
    load_raw_files();
    create_work_bitmaps();
    load_pictures();
    set_window_icon(pix1);  // the title picture
    if (!set_screen(bpp)) {
        del_data();
        con_write("\n\nPB INIT VIDEO !!! BUHUHUUUU  DESOL\x82 :(\n\n");
        return 0;
    }
    clear(buffer);
    music_play();
    return 1;
}

// The scenes keep the show's own numbers, and there never was a part4:
// nothing is missing between part3 and part5.
void run_scenes()
{
    part1();
    wait_zik(3, 0);
    part2();
    part3();
    part5();
    part6();
    part7();
    part8();
    part9();
}

void del_data()
{
    destroy_bitmap(buffer);
    destroy_bitmap(pix1);
    destroy_bitmap(pix2);
    music_close();
    remove_keyboard();
    allegro_exit();
    con_write(farewell_text());
}

int demo_main(std::optional<int> depth)
{
    print_banner();
    if (depth)
        return run_demo(*depth);
    ask_depth_question();
    return run_demo(read_bpp());
}
