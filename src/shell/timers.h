// Repeating timers that post an event into the queue from SDL's timer
// thread; the game only ever sees the events.
#pragma once

#include "shell/sdl_handles.h"

#include <cstdint>
#include <functional>

// A repeating timer that posts an event of `event_type` every `period_ms`,
// the first one full period after arming. Its id is 0 if SDL cannot arm it.
TimerHandle arm_repeating_timer(std::uint32_t event_type, std::uint32_t period_ms);
// How start-up arms its timers: arm_repeating_timer in the game; a test may
// note the periods, or refuse one.
using TimerArming = std::function<TimerHandle(std::uint32_t event_type, std::uint32_t period_ms)>;
