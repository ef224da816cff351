// The music library's set-up and the player hook. The player runs inside the
// library's update (on the timer thread live, on the virtual clock offline);
// after every tick tickhandler hands position, row and tempo to the heard
// clock (music_heard.cpp), which publishes them as atomics when the listener
// hears that tick; they are all the main thread reads.
#include "core/music.h"
#include "core/module_check.h"
#include "platform/gfx.h"
#include "platform/media_file.h"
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
// An XM module of 256 full patterns of 32 channels is 50 MB; its samples
// rarely make more than a few megabytes.
constexpr size_t MODULE_MAX_BYTES = 128 << 20;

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
    // The file is read here first, whole and within a bound. A directory,
    // device or FIFO, or a file whose reads fail, is refused as the library
    // refuses a missing file, before the library blocks on it or reads it
    // without end; a file that is no XM module as the library refuses an
    // unknown format. The library then loads it from the file, as it always
    // has (its memory reader tells a cut-off file by other errors).
    std::string bytes;
    file_read read = read_whole_file(name, MODULE_MAX_BYTES, bytes);
    if (read == file_read::too_large)
        refuse_if("it is larger than the " + std::to_string(MODULE_MAX_BYTES) + " bytes a module may have", name);
    const auto *start = reinterpret_cast<const unsigned char *>(bytes.data());
    int error = read != file_read::ok ? MMERR_OPENING_FILE : starts_as_xm(start, bytes.size()) ? 0 : MMERR_NOT_A_MODULE;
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

void music_check_cues(const char *name)
{
    refuse_if(cue_fault(*mf), name);
    refuse_if(song_fault(*mf), name);
}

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
