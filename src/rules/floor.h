// The coral floor: scrolls one pixel a frame in both states and sways
// between its frames.
#pragma once

#include "rules/world.h"

// Scrolls one pixel and wraps, once per frame in either state. Returns
// where this frame's floor is drawn: the wrap comes after it, so a cycle
// shows x -period once and x 0 never.
int move_floor(World& world, const Tuning& tuning);
// On every coral sway tick.
void advance_floor_frame(World& world);
