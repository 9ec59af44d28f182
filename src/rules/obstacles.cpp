#include "rules/obstacles.h"

#include <algorithm>

namespace {

// One element of a list with equal chances.
template <typename List>
const typename List::value_type& pick_one(std::mt19937& rng, const List& list) {
    std::uniform_int_distribution<std::size_t> pick(0, list.size() - 1);
    return list[pick(rng)];
}

}  // namespace

std::pair<ScreenRect, ScreenRect> create_hook_pair(std::mt19937& rng, const SpriteSizes& sprites,
                                                   const Tuning& tuning) {
    const int top = pick_one(rng, tuning.hook_tops);
    const Size hook = sprites.hook;
    const int x = tuning.obstacle_start_x;
    return {rect_from_midtop(hook.w, hook.h, x, top), rect_from_midbottom(hook.w, hook.h, x, top - tuning.hook_gap)};
}

ScreenRect create_monster(std::mt19937& rng, const World& world, const SpriteSizes& sprites, const Tuning& tuning) {
    const int centre_y = pick_one(rng, tuning.monster_centres);
    const Size monster = sprites.monster[static_cast<std::size_t>(world.monster_index)];
    return rect_from_centre(monster.w, monster.h, tuning.obstacle_start_x, centre_y);
}

Cues spawn_obstacle(World& world, std::mt19937& rng, const SpriteSizes& sprites, const Tuning& tuning) {
    Cues cues;
    if (pick_one(rng, tuning.spawn_table) == Obstacle::hook_pair) {
        const auto [lower, upper] = create_hook_pair(rng, sprites, tuning);
        world.hook_list.push_back(lower);
        world.hook_list.push_back(upper);
    } else {
        world.monster_list.push_back(create_monster(rng, world, sprites, tuning));
        cues.monster = world.game_active;
    }
    return cues;
}

void move_left(std::vector<ScreenRect>& obstacles, int speed) {
    for (ScreenRect& obstacle : obstacles) set_centre_x(obstacle, rect_centre_x(obstacle) - speed);
}

std::vector<ScreenRect> forget_passed(std::vector<ScreenRect> obstacles, int shark_reach) {
    const int reach = std::min(0, shark_reach);
    obstacles.erase(std::remove_if(obstacles.begin(), obstacles.end(),
                                   [reach](const ScreenRect& r) { return rect_right(r) <= reach; }),
                    obstacles.end());
    return obstacles;
}

void advance_monster_frame(World& world) {
    world.monster_index = next_frame_index(world.monster_index, kMonsterFrames);
}
