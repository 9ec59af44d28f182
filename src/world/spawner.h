// Brings obstacles in on a fixed beat: eleven hook pairs to one monster.
#pragma once

#include "shell/game_state.h"

// On every spawn tick, in both game states.
void spawn_something(GameState& state);
