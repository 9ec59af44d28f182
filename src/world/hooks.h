// Hook pairs: a lower hook at one of three levels and an upper, upside-down
// hook 300 pixels above it, moving left 5 pixels a frame.
#pragma once

#include "shell/game_state.h"

#include <utility>
#include <vector>

constexpr int kHookStartX = 700;      // centre x of a new pair, beyond the window
constexpr int kHookGapPx = 300;       // between the lower hook's top and the upper's bottom
constexpr int kHookSpeedPx = 5;       // per frame, leftward
constexpr int kUprightFromBottom = 400;  // a hook whose bottom is at or below this is upright

// (lower, upper) at a randomly picked level.
std::pair<ScreenRect, ScreenRect> create_hook(GameState& state);
std::vector<ScreenRect> move_hooks(std::vector<ScreenRect> hooks);
void draw_hooks(GameState& state, const std::vector<ScreenRect>& hooks);
