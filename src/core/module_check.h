// Checks of the loaded module before the show plays it. Each returns why the
// module cannot be played as the show needs, or an empty text when it can.
#pragma once

#include <cstddef>
#include <string>

struct MODULE;

// Whether the bytes begin as an XM module does, the only format the show
// loads. Nothing else reaches the library: it tries its unpackers on every
// file before any loader, and its S404 unpacker reads outside its buffers on
// damaged input.
bool starts_as_xm(const unsigned char *bytes, size_t size);

// Values that libmikmod 3.3.11's player would follow outside its own arrays
// and crash on or read past: an envelope's point count, sustain or loop index
// beyond its points (StartEnvelope, ProcessEnvelope), an envelope position
// set beyond the points (effect L, DoXMEffectL), a finetune beyond the Amiga
// frequency table (getlogperiod).
std::string player_fault(const MODULE &m);

// A song that ends before one of the show's cues: too few positions, or no
// pattern long enough to reach the row a cue waits for.
std::string cue_fault(const MODULE &m);

// The longest song the show plays: a longer one is damaged (a capture of it
// would fill a disk) or not meant for the show.
constexpr int SONG_MAX_SECONDS = 3600;

// A song that, played as libmikmod 3.3.11's player plays it (the order list,
// and the jumps, breaks, pattern loops, pattern delays and speeds of its
// rows; no sound), does not pass every cue in order, goes round for ever, or
// lasts longer than SONG_MAX_SECONDS. The text names the position.
std::string song_fault(const MODULE &m);
