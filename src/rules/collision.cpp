/*
 * Tests the shark's box against the world and returns the first match, so the order decides the
 * outcome: a shark on both a bound and a monster has left the sea.
 */
#include "rules/collision.h"

namespace {

bool hits_any(const ScreenRect& shark, const std::vector<ScreenRect>& obstacles) {
    for (const ScreenRect& obstacle : obstacles)
        if (rects_overlap(obstacle, shark)) return true;
    return false;
}

}  // namespace

Collision find_collision(const World& world, const Tuning& tuning) {
    const ScreenRect& shark = world.shark_rect;
    if (hits_any(shark, world.hook_list)) return Collision::hit_obstacle;
    // Inclusive: merely touching a bound ends the run.
    if (rect_top(shark) <= tuning.top_bound || rect_bottom(shark) >= tuning.bottom_bound) return Collision::left_the_sea;
    if (hits_any(shark, world.monster_list)) return Collision::hit_obstacle;
    return Collision::none;
}
