// A frame's step and a press, on the rules alone: which collision ends a
// run and which asks for the death sound, and what a press does in either
// state.
#include "rules/step.h"

#include <gtest/gtest.h>

namespace {

// Sizes like the game's own: a 68 x 48 shark, a 52 x 320 hook, a 60 x 40
// monster.
Rules test_rules() {
    Rules rules;
    rules.sprites.shark.fill({68, 48});
    rules.sprites.monster.fill({60, 40});
    rules.sprites.hook = {52, 320};
    rules.tuning.gravity = 0;  // the shark stays where a case puts it
    return rules;
}

TEST(FrameStep, HooksThenTheBoundsThenMonstersEndARunAndOnlyAHitAsksForTheDeathSound) {
    struct Case {
        const char* name;
        bool out_of_bounds, on_hook, on_monster;
        bool goes_on, death_cue;
    };
    const Case cases[] = {
        {"hook and out of bounds", true, true, false, false, true},
        {"hook and monster", false, true, true, false, true},
        {"out of bounds and monster", true, false, true, false, false},
        {"monster alone", false, false, true, false, true},
        {"out of bounds alone", true, false, false, false, false},
        {"clear water", false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rules rules = test_rules();
        World world = start_world(rules.sprites, rules.tuning);
        world.shark_rect.y = c.out_of_bounds ? -150 : 300;
        const ScreenRect on_shark{world.shark_rect.x + 10, world.shark_rect.y + 10, 10, 10};
        world.hook_list = {{600, 0, 10, 10}};
        world.monster_list = {{600, 0, 10, 10}};
        if (c.on_hook) world.hook_list.push_back(on_shark);
        if (c.on_monster) world.monster_list.push_back(on_shark);
        const FrameStep step = step_world(world, rules);
        EXPECT_TRUE(step.in_play);
        EXPECT_EQ(world.game_active, c.goes_on);
        EXPECT_EQ(step.cues.death, c.death_cue);
        EXPECT_FALSE(step.cues.monster);
    }
}

TEST(Press, KicksInPlayAndRestartsWithoutAKickOnGameOver) {
    Rules rules = test_rules();
    World world = start_world(rules.sprites, rules.tuning);
    world.shark_speed = 2.5;
    press(world, rules);
    EXPECT_EQ(world.shark_speed, rules.tuning.kick_speed);
    press(world, rules);  // kicks never stack
    EXPECT_EQ(world.shark_speed, rules.tuning.kick_speed);

    world.game_active = false;
    world.score = 3.5;
    world.high_score = 2;
    world.hook_list = {{100, 100, 10, 10}};
    world.monster_list = {{200, 100, 10, 10}};
    world.shark_rect.y = 900;
    press(world, rules);
    EXPECT_TRUE(world.game_active);
    EXPECT_EQ(world.shark_speed, 0.0) << "the press that restarts also kicked";
    EXPECT_EQ(world.score, 0.0);
    EXPECT_EQ(world.high_score, 3.5) << "a run restarted before a game-over frame still counts";
    EXPECT_TRUE(world.hook_list.empty());
    EXPECT_TRUE(world.monster_list.empty());
    EXPECT_EQ(rect_centre_x(world.shark_rect), rules.tuning.shark_x);
    EXPECT_EQ(rect_centre_y(world.shark_rect), rules.tuning.shark_start_y);
}

}  // namespace
