/*
 * Decides whether the run continues by testing the shark's box; the first match settles it, so one
 * call starts at most one sound.
 */
#include "world/collision.h"

namespace {

bool hits_any(const ScreenRect& shark, const std::vector<ScreenRect>& obstacles) {
    for (const ScreenRect& obstacle : obstacles)
        if (rects_overlap(obstacle, shark)) return true;
    return false;
}

}  // namespace

bool check_collision(GameState& state, const std::vector<ScreenRect>& hooks, const std::vector<ScreenRect>& monsters) {
    const ScreenRect& shark = state.shark_rect;
    if (hits_any(shark, hooks)) {
        state.start_sound(*state.death_sound);
        return false;
    }
    // Tested after the hooks, so a shark touching a hook out here still sounds.
    if (rect_top(shark) <= kTopBound || rect_bottom(shark) >= kBottomBound) return false;
    if (hits_any(shark, monsters)) {
        state.start_sound(*state.death_sound);
        return false;
    }
    return true;
}
