// Whether the shark's box ends the run, on the rules alone: the bounds,
// touching versus overlapping, and hooks before the bounds before monsters.
#include "rules/collision.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A shark box 68 x 48, as the game's first frame doubled, at its start x.
World world_with_shark_top(int top) {
    World world;
    // The tests count on a default World bringing no hook or monster that meets this box, so each
    // adds its own obstacles.
    world.shark_rect = {66, top, 68, 48};
    return world;
}

TEST(CollisionRules, BoundsAreTheTuningsInclusive) {
    struct Case {
        const char* name;
        int top;
        Collision expected;
    };
    const Tuning tuning;  // top bound -100, bottom bound 900
    // The bottom edge is top + 48, and reaching a bound already counts as leaving: top 852 puts
    // the bottom at 900 and ends the run, 851 puts it at 899 and does not. The row at 5000 guards
    // against a check that only notices the exact bound.
    const Case cases[] = {
        {"top at -100", -100, Collision::left_the_sea},
        {"top at -99", -99, Collision::none},
        {"bottom at 900", 900 - 48, Collision::left_the_sea},
        {"bottom at 899", 899 - 48, Collision::none},
        {"behind the floor", 700, Collision::none},
        {"far below", 5000, Collision::left_the_sea},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(find_collision(world_with_shark_top(c.top), tuning), c.expected);
    }
}

TEST(CollisionRules, TouchingIsNotAHitForHooksOrMonsters) {
    const World clear = world_with_shark_top(300);
    const ScreenRect s = clear.shark_rect;
    struct Case {
        const char* name;
        ScreenRect obstacle;
        bool hit;
    };
    // The shark covers x 66 to 134 and y 300 to 348. An obstacle starting at x 134 only shares the
    // edge, while one at 133 overlaps by a column. A box of zero width covers nothing, so it
    // cannot hit even inside the shark.
    const Case cases[] = {
        {"touching the right edge", {s.x + s.w, s.y, 20, 20}, false},
        {"touching the left edge", {s.x - 20, s.y, 20, 20}, false},
        {"touching the top edge", {s.x, s.y - 20, 20, 20}, false},
        {"touching the bottom edge", {s.x, s.y + s.h, 20, 20}, false},
        {"touching a corner", {s.x + s.w, s.y + s.h, 20, 20}, false},
        {"one pixel into the right edge", {s.x + s.w - 1, s.y, 20, 20}, true},
        {"one pixel into the bottom edge", {s.x, s.y + s.h - 1, 20, 20}, true},
        {"an empty box inside", {s.x + 5, s.y + 5, 0, 10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool as_hook : {true, false}) {
            SCOPED_TRACE(as_hook ? "hook" : "monster");
            // A fresh copy for each pass keeps the hook out of the monster pass. Both lists have
            // the same type, so the conditional below picks the list itself and the push changes
            // this world.
            World world = clear;
            (as_hook ? world.hook_list : world.monster_list).push_back(c.obstacle);
            EXPECT_EQ(find_collision(world, Tuning{}), c.hit ? Collision::hit_obstacle : Collision::none);
        }
    }
}

TEST(CollisionRules, HooksComeBeforeTheBoundsAndTheBoundsBeforeMonsters) {
    struct Case {
        const char* name;
        bool out_of_bounds;
        bool on_hook;
        bool on_monster;
        Collision expected;
    };
    // Two rows pin the order, since each breaks two rules with different results: a hook outside
    // the bounds is a hit, a monster there is not.
    const Case cases[] = {
        {"hook and out of bounds: a hit", true, true, false, Collision::hit_obstacle},
        {"hook and monster", false, true, true, Collision::hit_obstacle},
        {"out of bounds and monster: silent", true, false, true, Collision::left_the_sea},
        {"monster alone", false, false, true, Collision::hit_obstacle},
        {"out of bounds alone", true, false, false, Collision::left_the_sea},
        {"clear water", false, false, false, Collision::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world = world_with_shark_top(c.out_of_bounds ? -150 : 300);
        // Taken from the shark's own box, so it stays inside when the top moves to -150.
        const ScreenRect on_shark{world.shark_rect.x + 10, world.shark_rect.y + 10, 10, 10};
        // These far boxes start at x 600, well past the shark's right edge at 134. The one that
        // hits is therefore second in its list, and a search that stopped at the first entry would
        // fail.
        world.hook_list = {{600, 0, 10, 10}};
        world.monster_list = {{600, 0, 10, 10}};
        if (c.on_hook) world.hook_list.push_back(on_shark);
        if (c.on_monster) world.monster_list.push_back(on_shark);
        EXPECT_EQ(find_collision(world, Tuning{}), c.expected);
    }
}

}  // namespace
