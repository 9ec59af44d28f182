// Hook pairs and monsters: brought in by the spawn tick at the right, moved
// left every frame of a run, and forgotten once passed. To add an obstacle:
// an entry in Obstacle and Tuning::spawn_table (tuning.h), its list in
// World, its creation here, its move in step.cpp, its hit in collision.cpp
// and its picture in the view's scene.
#pragma once

#include "rules/world.h"

#include <random>
#include <utility>
#include <vector>

// (lower, upper) at a randomly picked level: the lower hook's top at one of
// the hook tops, the upper hook's bottom the hook gap above it.
std::pair<ScreenRect, ScreenRect> create_hook_pair(std::mt19937& rng, const SpriteSizes& sprites,
                                                   const Tuning& tuning);
// At a randomly picked height, sized from the monster frame current now.
ScreenRect create_monster(std::mt19937& rng, const World& world, const SpriteSizes& sprites, const Tuning& tuning);

// On every spawn tick, in both game states: picks from the spawn table and
// adds the obstacle. A monster arriving during a run asks for its sound; one
// arriving during game over comes silently.
Cues spawn_obstacle(World& world, std::mt19937& rng, const SpriteSizes& sprites, const Tuning& tuning);

// Every rectangle `speed` pixels to the left.
void move_left(std::vector<ScreenRect>& obstacles, int speed);

// Obstacles wholly left of both the window and the shark can never be seen
// or hit again; forgetting them keeps the lists, and every frame, short.
// `shark_reach` is the leftmost left edge the shark's box can have: its box
// is re-made from whichever frame comes next, so it is the widest frame's
// edge, not the current one's.
std::vector<ScreenRect> forget_passed(std::vector<ScreenRect> obstacles, int shark_reach);

// On every monster bite tick: the next of the monsters' frames.
void advance_monster_frame(World& world);
