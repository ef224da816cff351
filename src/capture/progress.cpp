/*
 * Times the frames as they pass and turns their pace into an estimate of the time left, then a
 * closing summary. The state is file-wide: progress_begin sets it and must precede the updates.
 * Each update charges its time to one of two meters, so that played and encoded frames are
 * projected at their own speeds.
 */
#include "capture/progress.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "capture/sections.h"
#include "platform/frame_rate.h"

namespace {

using clock_type = std::chrono::steady_clock;

// Frames a second of an encoded frame and of one only played, taken until the
// run has measured its own: so the first estimate of a clip is not far off.
constexpr double FIRST_GUESS_RECORDED = 150, FIRST_GUESS_PLAYED = 5000;
constexpr double REFRESH_SECONDS = 0.25;
constexpr long ENCODER_LAG_FRAMES = 200;  // queued and in the encoder's look-ahead when the show ends

struct rate_meter {
    long frames = 0;
    double seconds = 0;
    // The guess holds for the first half second of measured time, which also keeps the division
    // away from zero.
    double per_second(double guess) const { return seconds > 0.5 ? frames / seconds : guess; }
};

const capture_options *options;
bool on_terminal = false, encoded = false;
clock_type::time_point started, last_frame, last_shown;
rate_meter played, recorded_meter;
stage current = stage::fast_forward;
long recorded_frames = 0;

double seconds_since(clock_type::time_point t) { return std::chrono::duration<double>(clock_type::now() - t).count(); }

const char *stage_name(stage s)
{
    return s == stage::fast_forward ? "fast-forward" : s == stage::recording ? "recording" : "encoding";
}

// Where a song position will be reached, from the pace of the song so far.
double frame_of_position(long frame, int pos, int target)
{
    // Proportional: frame 3000 at position 30 puts position 60 at frame 6000. At position 0 there
    // is no pace yet, so the current frame stands in.
    return pos > 0 ? double(frame) * target / pos : double(frame);
}

double frame_of(const moment &m, long frame, int pos, double show_end)
{
    // A negative frame marks a moment given by song position, which has to be estimated.
    return m.frame >= 0 ? std::min(double(m.frame), show_end) : frame_of_position(frame, pos, m.pos);
}

double seconds_left(long frame, int pos)
{
    double show_end = std::max(double(frame), frame_of_position(frame, pos, SHOW_END_POS));
    double first = options->has_from ? frame_of(options->from, frame, pos, show_end) : 0;
    double end = options->has_to ? frame_of(options->to, frame, pos, show_end) : show_end;
    // The clip's frames still ahead; the rest of the show counts as played. At frame 1000, with a
    // clip from 2000 to 5000 and a show end at 8000, 3000 are to record and 4000 to play: by the
    // first guesses 20 s + 0.8 s, plus 1.3 s of encoder lag.
    double to_record = encoded ? std::max(0.0, end - std::max(double(frame), first)) : 0;
    double to_play = std::max(0.0, show_end - frame - to_record);
    double record_rate = recorded_meter.per_second(FIRST_GUESS_RECORDED);
    return to_play / played.per_second(FIRST_GUESS_PLAYED) + to_record / record_rate +
           (encoded ? ENCODER_LAG_FRAMES / record_rate : 0);
}

void show_line(long frame, int pos, int row)
{
    if (!on_terminal || seconds_since(last_shown) < REFRESH_SECONDS)
        return;
    last_shown = clock_type::now();
    std::fprintf(stderr, "\r%-12s  position %3d:%-2d  frame %6ld  %4.0f s left ", stage_name(current), pos, row, frame,
                 seconds_left(frame, pos));
}

}  // namespace

void progress_begin(const capture_options &o, bool encoding)
{
    // Only the address is kept, so the options must outlive the updates.
    options = &o;
    encoded = encoding;
    started = last_frame = last_shown = clock_type::now();
    on_terminal = isatty(STDERR_FILENO);
}

void progress_update(long frame, int pos, int row, bool recorded)
{
    // The time since the previous update, so it includes all the work done between the two calls.
    double spent = seconds_since(last_frame);
    last_frame = clock_type::now();
    // Without encoding, a recorded frame is metered as played, matching seconds_left, which then
    // expects none to record.
    rate_meter &m = recorded && encoded ? recorded_meter : played;
    m.frames++;
    m.seconds += spent;
    recorded_frames += recorded;
    current = recorded ? stage::recording : stage::fast_forward;
    show_line(frame, pos, row);
}

void progress_encoding()
{
    current = stage::encoding;
    // The 20 trailing blanks wipe what is left of the longer progress line.
    if (on_terminal && encoded)
        std::fprintf(stderr, "\r%-12s  the show has ended, the encoder finishes %*s", stage_name(current), 20, "");
}

void progress_end(long frames)
{
    double elapsed = seconds_since(started);
    double show_time = double(frames) / frame_rate();
    if (on_terminal)
        std::fputc('\n', stderr);
    // Minutes and seconds are split by hand: 125.5 s prints as 2:05.50.
    std::fprintf(stderr,
                 "plonkavia-capture: %ld frames at %d a second, %d:%05.2f of show in %.1f s (%.0fx real time), "
                 "%ld recorded\n",
                 frames, frame_rate(), int(show_time) / 60, show_time - 60 * (int(show_time) / 60), elapsed,
                 elapsed > 0 ? show_time / elapsed : 0.0, recorded_frames);
}
