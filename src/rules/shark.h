// The player's shark: falls under gravity, is kicked upward, and swims
// through its frames.
#pragma once

#include "rules/world.h"

// Sets the speed to the kick speed, whatever it was: kicks never stack.
void kick_shark(World& world, const Tuning& tuning);

// Gravity and the move, once per frame of a run.
void move_shark(World& world, const Tuning& tuning);

// On every shark swim tick, in both game states: the next frame, its box
// re-made from that frame's size around the same centre y.
void advance_shark_frame(World& world, const SpriteSizes& sprites, const Tuning& tuning);

// The leftmost left edge that any of the frames gives the shark's box at
// its x: the furthest left the shark can reach at a swim tick.
int shark_leftmost_edge(const SpriteSizes& sprites, const Tuning& tuning);
