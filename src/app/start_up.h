// Start-up: brings the window up, loads and prepares the media set in its
// order, arms the four timers and gives the world its start.
#pragma once

#include "app/game.h"
#include "platform/failure_lines.h"
#include "platform/timers.h"

#include <cstdint>

// The first file start-up reads: where it is, the media are.
constexpr const char* kFirstMediaFile = "04B_19.ttf";

// Loads the two sounds into `media` (without an audio device, only checks
// them); throws StartupError naming a file that fails.
void load_sounds(Media& media);

// Loads and prepares the media set from the working directory, opens the
// window and arms the timers through `arm_timer`, with the SDL family up (an
// SdlSession). Throws StartupError naming the file that failed, or the
// window; nothing later is tried. `seed` feeds the game's random generator.
GameState start_up(std::uint32_t seed, const TimerArming& arm_timer = arm_game_clock_timer);
