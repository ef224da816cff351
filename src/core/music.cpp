// The music library's set-up and the player hook. The player runs inside the
// library's update (on the timer thread live, on the virtual clock offline);
// after every tick tickhandler hands position, row and tempo to the heard
// clock (music_heard.cpp), which publishes them as atomics when the listener
// hears that tick; they are all the main thread reads.
#include "core/music.h"
#include "core/module_check.h"
#include "core/regular_file.h"
#include "platform/gfx.h"
#include "platform/sound.h"

#include <mikmod.h>

#include <cstdio>
#include <cstdlib>
#include <string>

MODULE *mf = nullptr;
std::atomic<int16_t> mp_sngpos{0};
std::atomic<uint16_t> mp_patpos{0};
std::atomic<uint8_t> mp_bpm{0};

namespace {

constexpr int UPDATE_PERIOD_MS = 10;
// How often the song position is moved on to the ticks the listener has heard
// meanwhile: well within a frame.
constexpr int HEARD_CHECK_PERIOD_MS = 4;
// Player_Load keeps one voice per channel for modules of fewer channels.
constexpr int VOICE_LIMIT = UF_MAXCHAN;

MikMod_player_t player_tick = nullptr;  // the library's own tick routine

// libmikmod keeps its registrations for the life of the process, and
// registering the loader again links its list to itself, registering the
// player again would make tickhandler call itself: do it once.
void register_once()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    MikMod_RegisterLoader(&load_xm);
    MikMod_RegisterDriver(sound_output_driver());  // appended: tried first
    MikMod_RegisterDriver(sound_silent_driver());  // the fall-back, always present
    player_tick = MikMod_RegisterPlayer(tickhandler);
}

int refusal_before_loading(const char *name)
{
    if (!is_regular_file(name))
        return MMERR_OPENING_FILE;
    unsigned char start[32] = {};
    FILE *file = fopen(name, "rb");
    if (!file)
        return MMERR_OPENING_FILE;
    size_t got = fread(start, 1, sizeof start, file);
    fclose(file);
    return starts_as_xm(start, got) ? 0 : MMERR_NOT_A_MODULE;
}

void refuse_if(const std::string &fault, const char *name)
{
    if (!fault.empty()) {
        printf("bad module %s: %s\n", name, fault.c_str());
        std::exit(1);
    }
}

}  // namespace

// The library's tick routine also hands the new tempo to the mixer, which
// times the next tick with it.
void tickhandler()
{
    player_tick();
    song_position_mixed(mf->sngpos, mf->patpos, uint8_t(mf->bpm));
}

// 22,050 Hz, stereo, 8-bit, no interpolation, mixed in software; the first
// driver that finds its device is chosen.
void music_setup()
{
    md_mixfreq = MIX_RATE;
    md_mode = DMODE_STEREO | DMODE_SOFT_MUSIC;
    md_device = 0;
    register_once();
}

void music_open()
{
    if (MikMod_Init("") != 0) {
        printf("Driver error: %s.\n", MikMod_strerror(MikMod_errno));
        std::exit(1);
    }
}

// Loading also resets the player (position 0, row 0, speed and tempo of the
// module) and sets the voices to the module's channel count.
void music_load(const char *name)
{
    // A directory, device or FIFO is refused as the library refuses a missing
    // file, before the library blocks on it or reads it without end; a file
    // that is no XM module as the library refuses an unknown format.
    int error = refusal_before_loading(name);
    mf = error ? nullptr : Player_Load(name, VOICE_LIMIT, 0);
    if (!mf) {
        printf("MikMod Error: %s\n", MikMod_strerror(error ? error : MikMod_errno));
        std::exit(1);
    }
    // The song plays once: past the last order entry the player stops (`wrap`),
    // and no jump or break on the last position leads back into the song (`loop`).
    mf->wrap = 0;
    mf->loop = 0;
    refuse_if(player_fault(*mf), name);
    song_positions_reset(mf->sngpos, mf->patpos, uint8_t(mf->bpm));
}

void music_check_cues(const char *name) { refuse_if(cue_fault(*mf), name); }

void music_play()
{
    Player_Start(mf);
    install_int(MikMod_Update, UPDATE_PERIOD_MS);
    install_int(publish_heard_positions, HEARD_CHECK_PERIOD_MS);
}

void music_close()
{
    Player_Stop();
    Player_Free(mf);
    MikMod_Exit();
}
