/*
 * Creates, moves and drops the obstacles held in the world's hook and monster lists. A spawn picks
 * a kind from the table, then a level or height, using the one generator passed in, so the order
 * of picks decides what a given seed produces. New boxes are centred on the start x; moving and
 * forgetting work on either list alike.
 */
#include "rules/obstacles.h"

#include <algorithm>
#include <string>

namespace {

// One element of a list with equal chances.
template <typename List>
const typename List::value_type& pick_one(std::mt19937& rng, const List& list) {
    // The list must not be empty: size() - 1 would wrap to a huge index. Chances are equal by
    // position, so a value listed twice comes up twice as often.
    std::uniform_int_distribution<std::size_t> pick(0, list.size() - 1);
    return list[pick(rng)];
}

}  // namespace

std::pair<ScreenRect, ScreenRect> hook_pair_at(int level, Size hook, const Tuning& tuning) {
    const int x = tuning.obstacle_start_x;
    // At level 400 with a gap of 150, the lower hook's top is y 400 and the upper hook's bottom y
    // 250.
    return {rect_from_midtop(hook.w, hook.h, x, level), rect_from_midbottom(hook.w, hook.h, x, level - tuning.hook_gap)};
}

std::pair<ScreenRect, ScreenRect> create_hook_pair(std::mt19937& rng, const SpriteSizes& sprites,
                                                   const Tuning& tuning) {
    return hook_pair_at(pick_one(rng, tuning.hook_tops), sprites.hook, tuning);
}

std::string misdrawn_hook_pair(const Tuning& tuning, Size hook, int upright_from_bottom) {
    // Stops at the first level that fails, testing its lower hook before its upper one.
    for (const int level : tuning.hook_tops) {
        const auto [lower, upper] = hook_pair_at(level, hook, tuning);
        const std::string pair = "with a hook gap of " + std::to_string(tuning.hook_gap) + ", the pair at level " +
                                 std::to_string(level) + " would show its ";
        const std::string line = std::to_string(upright_from_bottom);
        if (rect_bottom(lower) < upright_from_bottom)
            return pair + "lower hook upside down: its bottom, y " + std::to_string(rect_bottom(lower)) +
                   ", is above y " + line + ", where hooks are drawn upright";
        // Equality counts as upright, so the upper hook's bottom must lie strictly above the line
        // while the lower hook's may sit on it.
        if (rect_bottom(upper) >= upright_from_bottom)
            return pair + "upper hook upright: its bottom, y " + std::to_string(rect_bottom(upper)) +
                   ", is at or below y " + line + ", where hooks are drawn upright";
    }
    return {};
}

ScreenRect create_monster(std::mt19937& rng, const World& world, const SpriteSizes& sprites, const Tuning& tuning) {
    const int centre_y = pick_one(rng, tuning.monster_centres);
    // The size is fixed at creation: later bite ticks change the frame index but not this box.
    const Size monster = sprites.monster[static_cast<std::size_t>(world.monster_index)];
    return rect_from_centre(monster.w, monster.h, tuning.obstacle_start_x, centre_y);
}

Cues spawn_obstacle(World& world, std::mt19937& rng, const SpriteSizes& sprites, const Tuning& tuning) {
    Cues cues;
    // No default: a new kind does not compile (-Werror=switch) until it is
    // handled here.
    switch (pick_one(rng, tuning.spawn_table)) {
        case Obstacle::hook_pair: {
            const auto [lower, upper] = create_hook_pair(rng, sprites, tuning);
            world.hook_list.push_back(lower);
            world.hook_list.push_back(upper);
            break;
        }
        case Obstacle::monster:
            world.monster_list.push_back(create_monster(rng, world, sprites, tuning));
            cues.monster = world.game_active;
            break;
    }
    return cues;
}

void move_left(std::vector<ScreenRect>& obstacles, int speed) {
    // The half width taken off by set_centre_x is the one rect_centre_x added, so x drops by
    // exactly the speed, for odd widths too.
    for (ScreenRect& obstacle : obstacles) set_centre_x(obstacle, rect_centre_x(obstacle) - speed);
}

std::vector<ScreenRect> forget_passed(std::vector<ScreenRect> obstacles, int shark_reach) {
    // With a shark reach of 40 the limit is 0, the window's left edge; with -5, a box stays until
    // its right edge is at -5 or less.
    const int reach = std::min(0, shark_reach);
    obstacles.erase(std::remove_if(obstacles.begin(), obstacles.end(),
                                   [reach](const ScreenRect& r) { return rect_right(r) <= reach; }),
                    obstacles.end());
    return obstacles;
}

void advance_monster_frame(World& world) {
    world.monster_index = next_frame_index(world.monster_index, kMonsterFrames);
}
