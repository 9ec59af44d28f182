// Repeating timers that post an event into the queue: from SDL's timer
// thread, or where the browser runs the frames, from the game's own clock,
// which stands still while no frames run. The game only ever sees the
// events.
#pragma once

#include "shell/sdl_handles.h"

#include <array>
#include <cstdint>
#include <functional>

// A repeating timer that posts an event of `event_type` every `period_ms`,
// the first one full period after arming: one of SDL's (not armed if SDL
// cannot arm it), or where the browser runs the frames, one on the game's
// clock.
TimerHandle arm_repeating_timer(std::uint32_t event_type, std::uint32_t period_ms);
// A repeating timer on the game's own clock, which reads 0 at start-up:
// its events come from post_due_timer_events.
TimerHandle arm_game_clock_timer(std::uint32_t event_type, std::uint32_t period_ms);
// Posts the event of every game-clock timer once for each of its periods
// that has ended by `clock_ms`; SDL's own timers post by themselves.
void post_due_timer_events(std::array<TimerHandle, 4>& timers, std::uint64_t clock_ms);
// How start-up arms its timers: arm_repeating_timer in the game; a test may
// note the periods, or refuse one.
using TimerArming = std::function<TimerHandle(std::uint32_t event_type, std::uint32_t period_ms)>;
