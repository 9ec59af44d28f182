// The thin platform layer: what SDL2 itself does not offer (pixel-art
// doubling, mirroring, smooth rotation), the frame pacer, repeating timers
// that post events, who runs the frames, and the bring-up and shut-down of
// the SDL family.
#pragma once

#include "shell/sdl_handles.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

// Who runs the frames. On a desktop the game's own loop runs them and
// paces them; a page belongs to the browser, which calls the game back for
// every picture it shows (requestAnimationFrame) and not at all while the
// page is hidden. There the repeating timers follow the game's own clock,
// which stands still while no frames run, rather than the browser's timers,
// which go on (slowed, or at full speed while the page plays sound) behind
// a hidden page.
#if defined(__EMSCRIPTEN__)
constexpr bool kBrowserDrivesTheFrame = true;
#else
constexpr bool kBrowserDrivesTheFrame = false;
#endif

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

// Whether the PNG decoder writes its own complaint about a damaged file to
// the error stream (libpng does) before the loader gives up.
bool image_decoder_writes_to_error_stream();

// Tells the player about a failure that ends the game: the one line goes to
// the error stream and, where that leads nowhere (a Windows program started
// from Explorer has no console), into a message box as well.
void report_failure(const std::string& line);

// A repeating timer that posts an event of `event_type` every `period_ms`,
// the first one full period after arming: one of SDL's (not armed if SDL
// cannot arm it), or in a page one that follows the game's clock.
TimerHandle arm_repeating_timer(std::uint32_t event_type, std::uint32_t period_ms);
// A repeating timer on the game's own clock, which reads 0 at start-up:
// its events come from post_due_timer_events.
TimerHandle arm_game_clock_timer(std::uint32_t event_type, std::uint32_t period_ms);
// Posts the event of every game-clock timer once for each of its periods
// that has ended by `clock_ms`; SDL's own timers post by themselves.
void post_due_timer_events(std::array<TimerHandle, 4>& timers, std::uint64_t clock_ms);

// In a page: calls `frames` from each of the browser's frame callbacks, with
// the browser's clock in milliseconds, until it returns false. It never
// returns: the game's own stack is given up to the browser, so what the
// callback uses must live on the heap. Elsewhere there is no browser to
// call back, and it returns at once.
void hand_frames_to_browser(std::function<bool(double now_ms)> frames);
// In a page: how many frames the game has run, for the page to read
// (Module.gameFrames) beside the pictures it gets. Elsewhere nothing.
void tell_page_frames_run(std::uint64_t frames);
// How start-up arms its timers: arm_repeating_timer in the game; a test may
// note the periods, or refuse one.
using TimerArming = std::function<TimerHandle(std::uint32_t event_type, std::uint32_t period_ms)>;
