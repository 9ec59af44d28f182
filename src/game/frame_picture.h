// A frame's picture, drawn from what its rules left: the background, the run
// or the game-over screen, and the coral floor over everything.
#pragma once

#include "game/run_rules.h"

// Draws into state.screen; only for a frame that will be shown.
void draw_frame(GameState& state, const FrameOutcome& outcome);
