/*
 * Changes the shark's speed, position and frame in the world. A kick only sets the speed; the next
 * move adds gravity to it before the shark shifts.
 */
#include "rules/shark.h"

#include <algorithm>

void kick_shark(World& world, const Tuning& tuning) { world.shark_speed = tuning.kick_speed; }

void move_shark(World& world, const Tuning& tuning) {
    // The speed itself keeps its fraction. From centre 300, a speed of 0.75 leaves the shark at
    // 300, while -0.75 takes it to 299.
    world.shark_speed += tuning.gravity;
    // The sum is taken in double precision and truncated: the fraction is
    // lost every frame.
    set_centre_y(world.shark_rect, rect_centre_y(world.shark_rect) + world.shark_speed);
}

void advance_shark_frame(World& world, const SpriteSizes& sprites, const Tuning& tuning) {
    world.shark_index = next_frame_index(world.shark_index, kSharkFrames);
    const Size frame = sprites.shark[static_cast<std::size_t>(world.shark_index)];
    world.shark_rect = rect_from_centre(frame.w, frame.h, tuning.shark_x, rect_centre_y(world.shark_rect));
}

int shark_leftmost_edge(const SpriteSizes& sprites, const Tuning& tuning) {
    // A safe start for the minimum, as a box's left edge is never right of its centre.
    int leftmost = tuning.shark_x;
    for (const Size frame : sprites.shark)
        leftmost = std::min(leftmost, rect_left(rect_from_centre(frame.w, frame.h, tuning.shark_x, 0)));
    return leftmost;
}
