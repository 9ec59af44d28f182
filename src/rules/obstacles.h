// Hook pairs and monsters: brought in by the spawn tick at the right, moved
// left every frame of a run, and forgotten once passed. To add a kind of
// obstacle:
// - an entry in Obstacle and in Tuning::spawn_table, and its numbers in
//   Tuning (tuning.h);
// - its list in World and its pictures' sizes in SpriteSizes (world.h);
// - its creation in spawn_obstacle here (the switch there does not build
//   until it is handled);
// - its move and forgetting in play_rules, and its list cleared in
//   restart_run (step.cpp); its hit in find_collision (collision.cpp);
// - its files in the media manifest (packaging/media-manifest.txt), with
//   their makers in tools/mediagen and their size bounds in
//   tools/check_media.py;
// - its pictures in Media, loaded in start_up (src/app/start_up.cpp, in the
//   manifest's order) and their sizes read by sprite_sizes (view/media.cpp);
//   their drawing in draw_frame (view/scene.cpp);
// - its files in the tests' fixture (tests/support/sea_fixture.cpp).
#pragma once

#include "rules/world.h"

#include <random>
#include <string>
#include <utility>
#include <vector>

// (lower, upper) at a level: the lower hook's top at it, the upper hook's
// bottom the hook gap above it.
std::pair<ScreenRect, ScreenRect> hook_pair_at(int level, Size hook, const Tuning& tuning);
// The pair at a randomly picked level, one of the hook tops.
std::pair<ScreenRect, ScreenRect> create_hook_pair(std::mt19937& rng, const SpriteSizes& sprites,
                                                   const Tuning& tuning);
// The view draws a hook upright when its bottom is at or below a line, which
// shows each hook of a pair by its role (the lower upright, the upper upside
// down) only for some gaps, levels and hook sizes. Empty when every level's
// pair is shown by its roles; otherwise one line naming the gap, the level
// and the hook that would be drawn the wrong way up. Checked at start-up.
std::string misdrawn_hook_pair(const Tuning& tuning, Size hook, int upright_from_bottom);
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
