// The main loop: take the pending events as one batch, dispatch them, run the
// frame sequence, present, pace; until the window is closed.
#pragma once

#include "shell/game_state.h"

#include <vector>

enum class LoopStep { go_on, quit };

// Every event pending at this moment; later arrivals wait for the next frame.
void take_events(std::vector<SDL_Event>& batch);
// Close quits; space flaps or restarts; the timers tick; the rest is ignored.
LoopStep dispatch_event(GameState& state, const SDL_Event& event);
// One press of the space bar: flap in play, then restart on game over.
void press_space(GameState& state);
void restart_run(GameState& state);
// The frame sequence: background, the run or the game-over screen, floor.
void run_frame(GameState& state);
// One whole pass of the loop: events, frame, present, pace.
LoopStep loop_once(GameState& state, std::vector<SDL_Event>& batch);
// Runs until the window is closed.
void run_main_loop(GameState& state);
