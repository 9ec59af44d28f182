// Monsters: rarer obstacles at one of three heights, 6 pixels a frame leftward,
// all showing the same two-frame bite.
#pragma once

#include "shell/game_state.h"

#include <vector>

constexpr int kMonsterStartX = 700;
constexpr int kMonsterSpeedPx = 6;
constexpr int kLastMonsterFrame = 1;

// Sized from the frame current at the moment it is made.
ScreenRect create_monster(GameState& state);
std::vector<ScreenRect> move_monster(std::vector<ScreenRect> monsters);
void draw_monsters(GameState& state, const std::vector<ScreenRect>& monsters);
SDL_Surface* monster_animation(const GameState& state);
// On every monster animation tick.
void advance_monster_frame(GameState& state);
