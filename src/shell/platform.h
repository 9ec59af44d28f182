// The thin platform layer: what SDL2 itself does not offer (pixel-art
// doubling, mirroring, smooth rotation), the frame pacer, repeating timers
// that post events, and the bring-up and shut-down of the SDL family.
#pragma once

#include "shell/sdl_handles.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

// A start-up failure: the message is the one line the player sees.
struct StartupError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Brings up video, audio, timers, image decoding, font rendering and the
// mixer; shuts them down in reverse when it goes.
struct PlatformSession {
    PlatformSession();
    ~PlatformSession();
    PlatformSession(const PlatformSession&) = delete;
    PlatformSession& operator=(const PlatformSession&) = delete;
    bool audio_open = false;
};

// Doubles an image by the Scale2x pixel-art rule, comparing whole pixel
// values (alpha included); a missing neighbour at the border is the pixel
// itself. Keeps format, palette, colour key and blend mode.
SurfacePtr scale2x(const SDL_Surface& src);
// Column x goes to column w - 1 - x.
SurfacePtr mirror_left_right(const SDL_Surface& src);
// Row y goes to row h - 1 - y.
SurfacePtr flip_top_bottom(const SDL_Surface& src);
// Smooth turn by degrees (positive is counter-clockwise on screen) at unit
// scale, into a new alpha image just large enough to hold the turned picture.
SurfacePtr rotate_smooth(SDL_Surface& src, double degrees);

// The frame cap: at least kFramePeriodMs between the ends of two waits.
constexpr int kFrameCapPerSecond = 120;
constexpr int kFramePeriodMs = 1000 / kFrameCapPerSecond;  // 8 ms

using PacerClock = std::chrono::steady_clock;

struct FramePacer {
    PacerClock::time_point last_frame_end{};
};

// What is left of the frame budget at `now`, never negative.
PacerClock::duration frame_time_left(const FramePacer& pacer, PacerClock::time_point now);
// The pacer keeps whole milliseconds: the end of a wait is recorded as the
// millisecond clock reads it, so a wake-up a fraction of a millisecond late
// does not make the next frame longer.
void record_wait_end(FramePacer& pacer, PacerClock::time_point end);
// Sleeps out the rest of the frame and records the end of the wait. A sleep
// may end early (under Wine, up to a millisecond before its time), so the
// clock is read again after every wake-up and the rest slept: a frame never
// ends before its budget. `now` and `sleep` are the clock and the sleep.
template <typename Now, typename Sleep>
void wait_out_frame(FramePacer& pacer, Now&& now, Sleep&& sleep) {
    for (auto left = frame_time_left(pacer, now()); left > PacerClock::duration::zero();
         left = frame_time_left(pacer, now()))
        sleep(left);
    record_wait_end(pacer, now());
}
// The platform's own sleep for a stretch of the frame budget.
void sleep_for(PacerClock::duration span);
// wait_out_frame with the monotonic clock and the platform's sleep.
void pace_frame(FramePacer& pacer);
FramePacer make_frame_pacer();

// A repeating timer that posts an event of `event_type` every `period_ms`,
// the first one full period after arming. Its id is 0 if SDL cannot arm it.
TimerHandle arm_repeating_timer(std::uint32_t event_type, std::uint32_t period_ms);
// How start-up arms its timers: arm_repeating_timer in the game; a test may
// note the periods, or refuse one.
using TimerArming = std::function<TimerHandle(std::uint32_t event_type, std::uint32_t period_ms)>;
