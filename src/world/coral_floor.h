// The coral floor: scrolls one pixel a frame in both states, drawn over all.
#pragma once

#include "shell/game_state.h"

constexpr int kFloorY = 655;           // top edge of the floor picture
constexpr int kFloorPeriodPx = 536;    // distance between the two copies
constexpr int kLastFloorFrame = 1;

// Draws the current floor frame at floor_x_pos and one period to its right.
void draw_floor(GameState& state);
SDL_Surface* coral_animation(const GameState& state);
// Scroll, draw, wrap: once per frame in either state.
void floor_step(GameState& state);
// On every coral animation tick.
void advance_coral_frame(GameState& state);
