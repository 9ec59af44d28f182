// The coral floor: scrolls one pixel a frame in both states, drawn over all.
#pragma once

#include "shell/game_state.h"

constexpr int kFloorY = 655;           // top edge of the floor picture
constexpr int kFloorPeriodPx = 536;    // distance between the two copies
constexpr int kLastFloorFrame = 1;

// Draws the current floor frame at x and one period to its right.
void draw_floor(GameState& state, int x);
SDL_Surface* coral_animation(const GameState& state);
// Scrolls one pixel and wraps, once per frame in either state. Returns
// where this frame's floor is drawn: the wrap comes after it, so a cycle
// shows x -536 once and x 0 never.
int move_floor(GameState& state);
// On every coral animation tick.
void advance_coral_frame(GameState& state);
