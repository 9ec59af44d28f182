// Start-up: brings the window up, loads and prepares the media set in its
// order, arms the four timers and gives every field of the game's record its
// start value. It sits above the world, whose pickers it calls.
#pragma once

#include "shell/game_state.h"
#include "shell/platform.h"
#include "shell/timers.h"

#include <cstdint>

// Loads and prepares the media set from the working directory, opens the
// window and arms the timers through `arm_timer`. Throws StartupError naming
// the file or the timer that failed; nothing later is tried. `seed` feeds the
// game's random generator.
GameState start_up(const PlatformSession& platform, std::uint32_t seed,
                   const TimerArming& arm_timer = arm_repeating_timer);
