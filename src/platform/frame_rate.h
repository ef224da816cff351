// The show's frame rate: one setting, read by every clock (the live frame
// clock, the offline virtual clock, the capture). Set it once, before
// allegro_init(); it does not change while the show runs.
#pragma once

constexpr int MIN_FRAME_RATE = 10;
constexpr int MAX_FRAME_RATE = 120;
// The rate the scenes were made for: their animations advance a fixed step per
// frame, and at 30 the ripple and the stretch stay readable; 30 also divides
// the 60-Hz refresh of most displays, so every frame stays up two refreshes.
constexpr int DEFAULT_FRAME_RATE = 30;
// The refresh of the 320x200 VGA mode: at this rate the show runs at the speed
// of the machines it was made on.
constexpr int VGA_FRAME_RATE = 70;

// Frames per second; DEFAULT_FRAME_RATE until set.
int frame_rate();
// Returns false (and changes nothing) outside MIN_FRAME_RATE..MAX_FRAME_RATE.
bool set_frame_rate(int fps);

// Sample frames of sound (at MIX_RATE) due by the end of `frames` frames at
// `fps`: floor(frames x MIX_RATE / fps), so every second of frames holds
// exactly one second of sound. The one schedule of every backend's mixer.
long sample_frames_at(long frames, int fps);
