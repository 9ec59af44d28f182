#include "view/between_frames.h"

#include <cmath>
#include <cstdlib>

namespace {

// The furthest anything moves in one frame: the monsters' 6 px, the
// shark's fall at its fastest. A larger jump is not motion but a new place.
constexpr int kMostStepPerFrame = 40;

// The newest position moved back toward the earlier one by the part of
// the frame still to come.
int between(double earlier, int newest, double fraction) {
    return newest + static_cast<int>(std::lround((earlier - newest) * (1 - fraction)));
}

// An obstacle of the newest frame placed between: its counterpart in the
// earlier frame is the one of the same height, size and level a little
// to its right (obstacles only move left, all at one speed).
ScreenRect obstacle_between(const std::vector<ScreenRect>& earlier, const ScreenRect& newest, double fraction) {
    for (const ScreenRect& before : earlier) {
        const int moved = before.x - newest.x;
        if (before.y == newest.y && before.w == newest.w && before.h == newest.h && moved >= 0 &&
            moved <= kMostStepPerFrame) {
            ScreenRect placed = newest;
            placed.x = between(before.x, newest.x, fraction);
            return placed;
        }
    }
    return newest;
}

void place_obstacles(const std::vector<ScreenRect>& earlier, std::vector<ScreenRect>& newest, double fraction) {
    for (ScreenRect& obstacle : newest) obstacle = obstacle_between(earlier, obstacle, fraction);
}

double within_a_frame(double fraction) {
    if (!(fraction > 0)) return 0;  // NaN too
    return fraction < 1 ? fraction : 1;
}

}  // namespace

World world_between(const World& earlier, const World& newest, double fraction) {
    fraction = within_a_frame(fraction);
    World placed = newest;
    if (fraction >= 1) return placed;
    const bool same_run = earlier.game_active == newest.game_active;
    const ScreenRect& before = earlier.shark_rect;
    const ScreenRect& now = newest.shark_rect;
    if (same_run && std::abs(before.x - now.x) <= kMostStepPerFrame && std::abs(before.y - now.y) <= kMostStepPerFrame) {
        // The box's centre moves; the newest frame's picture keeps its size.
        placed.shark_rect.x = between(before.x + (before.w - now.w) / 2.0, now.x, fraction);
        placed.shark_rect.y = between(before.y + (before.h - now.h) / 2.0, now.y, fraction);
    }
    place_obstacles(earlier.hook_list, placed.hook_list, fraction);
    place_obstacles(earlier.monster_list, placed.monster_list, fraction);
    return placed;
}

int floor_between(int earlier_x, int newest_x, int period, double fraction) {
    fraction = within_a_frame(fraction);
    if (period > 0) {
        // The earlier position one period over where that is the nearer.
        while (earlier_x - newest_x > period / 2) earlier_x -= period;
        while (newest_x - earlier_x > period / 2) earlier_x += period;
    }
    if (std::abs(earlier_x - newest_x) > kMostStepPerFrame) return newest_x;
    return between(earlier_x, newest_x, fraction);
}
