// Whether the shark's box has ended the run: hooks first, then the bounds,
// then monsters.
#pragma once

#include "rules/world.h"

enum class Collision {
    none,
    hit_obstacle,   // a hook or a monster: the death sound plays
    left_the_sea,   // past the top or bottom bound: the run ends silently
};

Collision find_collision(const World& world, const Tuning& tuning);
