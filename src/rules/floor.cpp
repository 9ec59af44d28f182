/*
 * Moves the floor by changing only its position and frame index in the world, so both persist
 * across runs.
 */
#include "rules/floor.h"

int move_floor(World& world, const Tuning& tuning) {
    world.floor_x_pos -= 1;
    const int drawn_at = world.floor_x_pos;
    if (world.floor_x_pos <= -tuning.floor_period) world.floor_x_pos = 0;
    return drawn_at;
}

void advance_floor_frame(World& world) { world.floor_index = next_frame_index(world.floor_index, kFloorFrames); }
