// Music playback and synchronisation. The player publishes the song position
// and row after every tick; the scenes read them through wait_zik and zik_pos,
// or read mp_sngpos directly.
#pragma once

#include <atomic>
#include <cstdint>

struct MODULE;
extern MODULE *mf;  // the loaded tune ("music file"), null until music_load

extern std::atomic<int16_t> mp_sngpos;   // song position, index into the order list
extern std::atomic<uint16_t> mp_patpos;  // row within the pattern
extern std::atomic<uint8_t> mp_bpm;      // current tempo

// "zik" is French slang for music. A cue (pos, pat) is a song position and a
// row; wait_zik waits for each to be reached, zik_pos for both to be passed.
void tickhandler();                         // the player's tick, then the published position
void wait_zik(int pos, unsigned char pat);  // blocks until the cue, or at once after a key press
int zik_pos(int pos, unsigned char pat);    // 1 while the row is past pat and the position past pos

// The heard clock (music_heard.cpp). Every tick is stamped with the output's
// count of mixed sample frames; its position, row and tempo are published once
// the output reports that frame heard (at once where the output has no latency
// of its own). So the scenes follow the sound the listener hears.
void song_position_mixed(int16_t pos, uint16_t row, uint8_t bpm);   // from the player's tick
void song_positions_reset(int16_t pos, uint16_t row, uint8_t bpm);  // forgets pending ticks, publishes this
void publish_heard_positions();                                     // periodic: publishes the ticks now heard
// The one store of the published values: tempo, position, then row, so that a
// reader taking the row first may pair the old position's row with the new
// position, never the reverse. A new row or position wakes a waiting main thread.
void publish_song_position(int16_t pos, uint16_t row, uint8_t bpm);

// The start-up and shut-down steps of the music, in the order the driver calls them.
void music_setup();  // settings and registrations
void music_open();   // initialise the output; "Driver error" and exit 1
// Loads and resets the player: "MikMod Error" and exit 1 when the library
// cannot load it, "bad module NAME: <reason>" and exit 1 when it would crash the player.
void music_load(const char *name);
void music_check_cues(const char *name);  // "bad module" and exit 1 unless the song reaches every cue
void music_play();                        // start playing and hook the 10-ms update
void music_close();                       // stop, free the module, close the library
