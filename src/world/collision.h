// Whether a run goes on: hooks, then the bounds, then monsters.
#pragma once

#include "shell/game_state.h"

#include <vector>

constexpr int kTopBound = -100;     // a shark top at or above this has left for good
constexpr int kBottomBound = 900;   // likewise a shark bottom at or below this

// False when the run ends; a hit starts the death sound, leaving the bounds
// ends it silently.
bool check_collision(GameState& state, const std::vector<ScreenRect>& hooks, const std::vector<ScreenRect>& monsters);
