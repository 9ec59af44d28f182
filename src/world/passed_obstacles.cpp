/*
 * Filters a list by right edge, keeping the survivors in order.
 */
#include "world/passed_obstacles.h"

#include <algorithm>

std::vector<ScreenRect> forget_passed(std::vector<ScreenRect> obstacles, int shark_reach) {
    // Capped at 0: with a reach of 80, a right edge of 1 still stays.
    const int reach = std::min(0, shark_reach);
    obstacles.erase(std::remove_if(obstacles.begin(), obstacles.end(),
                                   [reach](const ScreenRect& r) { return rect_right(r) <= reach; }),
                    obstacles.end());
    return obstacles;
}
