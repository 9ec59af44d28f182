// The frame pacer of the game's own loop: every frame lasts at least
// kFramePeriodMs, kept in whole milliseconds. The clock and
// the sleep are parameters, so pacing is tested without sleeping.
#pragma once

#include "rules/tuning.h"

#include <chrono>

using PacerClock = std::chrono::steady_clock;

struct FramePacer {
    PacerClock::time_point last_frame_end{};
};

// When the frame's budget runs out: kFramePeriodMs after the previous wait.
PacerClock::time_point frame_deadline(const FramePacer& pacer);
// What is left of the frame budget at `now`, never negative.
PacerClock::duration frame_time_left(const FramePacer& pacer, PacerClock::time_point now);
// The pacer keeps whole milliseconds: the end of a wait is recorded as the
// millisecond clock reads it, so a wake-up a fraction of a millisecond late
// does not make the next frame longer.
void record_wait_end(FramePacer& pacer, PacerClock::time_point end);
// Sleeps out the rest of the frame and records the end of the wait. A sleep
// may end early (under Wine, up to a millisecond before its time), so the
// clock is read again after every wake-up and the rest slept: a frame never
// ends before its budget. `now` is the clock; `sleep_until(deadline)` sleeps.
template <typename Now, typename SleepUntil>
void wait_out_frame(FramePacer& pacer, Now&& now, SleepUntil&& sleep_until) {
    while (frame_time_left(pacer, now()) > PacerClock::duration::zero()) sleep_until(frame_deadline(pacer));
    record_wait_end(pacer, now());
}
// wait_out_frame with the monotonic clock and the platform's sleep.
void pace_frame(FramePacer& pacer);
FramePacer make_frame_pacer();
