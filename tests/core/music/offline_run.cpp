/*
 * Brings the music up on the offline backend and takes it down again. Frame rate, silence and sink
 * are set before the music opens, and the destructor resets them so that they do not leak into the
 * next run.
 */
#include "offline_run.h"
#include "support/song_fixture.h"

#include "core/music.h"
#include "platform/frame_rate.h"
#include "platform/gfx.h"
#include "platform/offline.h"
#include "platform/sound.h"

offline_run::offline_run(const xm_module &m, long frames_before_play, bool silent, int fps)
{
    set_frame_rate(fps);
    gfx_use_offline({}, {});
    sound_offline_silence(silent);
    sound_offline_sink([this](const uint8_t *s, size_t n) { sound.insert(sound.end(), s, s + n); });
    music_setup();
    allegro_init();
    install_timer();
    music_open();
    music_load(write_song(m, dir.path.string()).c_str());
    for (long f = 0; f < frames_before_play; f++)
        vsync();
    music_play();
}

offline_run::~offline_run()
{
    music_close();
    allegro_exit();
    // Removed only after the music has closed, because the sink's lambda appends to this object's
    // `sound`.
    sound_offline_sink({});
    sound_offline_silence(false);
    set_frame_rate(DEFAULT_FRAME_RATE);
}
