// The frames a page runs when the browser calls it back: those due by the
// clock at the game's 125 frames a second, never more than a few at once.
#pragma once

#include <cstdint>

// The most frames one callback runs: a device too slow for that many plays
// slower instead of stalling.
constexpr int kMostFramesPerCallback = 5;
// How far behind the clock the frames may fall and still be made up over
// the next callbacks, so that a callback the browser delays now and then
// costs the game no speed. Further behind (a page shown again after a
// while, a device far too slow), what is left is dropped: the game goes on
// where it stood instead of catching up on the time it was hidden.
constexpr double kLongestBacklogMs = 100;

struct FrameSchedule {
    bool started = false;
    double next_due_ms = 0;        // by the browser's clock
    std::uint64_t frames_run = 0;  // the game's clock, in frames
};

// How many frames are due at `now_ms`; they are taken off the schedule,
// and the caller counts each in frames_run as it runs it.
int take_due_frames(FrameSchedule& schedule, double now_ms);

// The game's own clock in milliseconds, 0 at start-up and 8 more for every
// frame run: it stands still while no frames run.
std::uint64_t game_clock_ms(const FrameSchedule& schedule);
