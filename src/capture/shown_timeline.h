// The live program's timeline: the capture's CSV for every frame the window
// shows, with the time it was presented on the monotonic clock (seconds), so
// that a live run can be put next to the capture's frames and a recording of
// its sound.
#pragma once

#include <string>

// Reserves FILE as the capture reserves its outputs; false with `err` set.
bool shown_timeline_open(const std::string &file, std::string &err);
// Writes the file out and puts it in place; false with `err` set.
bool shown_timeline_close(std::string &err);
