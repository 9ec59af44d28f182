// Whether a run goes on through the game's own loop: the order hooks ->
// bounds -> monsters with the one death sound of an ended run (silent when it
// left the sea), obstacles tested before they move, and the widest shark
// frame. The bounds and touching versus overlapping are the rules' own
// (tests/rules/collision_rules_test.cpp).
#include "app/main_loop.h"
#include "support/sea_fixture.h"
#include "rules/collision.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One frame of play with the shark held where it is, among these obstacles:
// whether the run goes on. Its sounds are played as the game plays them.
bool run_goes_on(GameState& state, const std::vector<ScreenRect>& hooks, const std::vector<ScreenRect>& monsters) {
    state.world.game_active = true;
    state.world.shark_speed = 0;
    state.rules.tuning.gravity = 0;
    state.world.hook_list = hooks;
    state.world.monster_list = monsters;
    step_frame(state);
    return state.world.game_active;
}

TEST(Collision, HooksComeBeforeTheBoundsAndTheBoundsBeforeMonsters) {
    struct Case {
        const char* name;
        bool out_of_bounds;
        bool on_hook;
        bool on_monster;
        bool goes_on;
        int death_sounds;
    };
    const Case cases[] = {
        {"hook and out of bounds: one death sound", true, true, false, false, 1},
        {"hook and monster: one death sound", false, true, true, false, 1},
        {"out of bounds and monster: silent", true, false, true, false, 0},
        {"monster alone", false, false, true, false, 1},
        {"out of bounds alone: silent", true, false, false, false, 0},
        {"clear water", false, false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuietGame quiet;
        GameState& state = quiet.state;
        state.world.shark_rect.y = c.out_of_bounds ? -150 : 300;
        const ScreenRect on_shark{state.world.shark_rect.x + 10, state.world.shark_rect.y + 10, 10, 10};
        std::vector<ScreenRect> hooks{{600, 0, 10, 10}};
        std::vector<ScreenRect> monsters{{600, 0, 10, 10}};
        if (c.on_hook) hooks.push_back(on_shark);
        if (c.on_monster) monsters.push_back(on_shark);
        EXPECT_EQ(run_goes_on(state, hooks, monsters), c.goes_on);
        EXPECT_EQ(quiet.game.death_sounds, c.death_sounds);
        EXPECT_EQ(quiet.game.monster_sounds, 0);
    }
}

TEST(Collision, ObstaclesAreTestedWhereTheyStoodBeforeThisFramesMove) {
    QuietGame quiet;
    GameState& state = quiet.state;
    state.rules.tuning.gravity = 0;
    // Three pixels right of the shark: this frame's move brings it in, but
    // the test has already run; the next frame's test finds it.
    const ScreenRect s = state.world.shark_rect;
    state.world.hook_list = {{rect_right(s) + 3, s.y, 20, 20}};
    step_frame(state);
    EXPECT_TRUE(state.world.game_active);
    EXPECT_EQ(quiet.game.death_sounds, 0);
    step_frame(state);
    EXPECT_FALSE(state.world.game_active);
    EXPECT_EQ(quiet.game.death_sounds, 1);
    // The frame of the hit still moved the hook and counted its score.
    EXPECT_EQ(state.world.hook_list[0].x, rect_right(s) + 3 - 10);
    EXPECT_DOUBLE_EQ(state.world.score, 0.02);
    // Game-over frames test nothing again: still one death sound.
    step_frames(state, 30);
    EXPECT_EQ(quiet.game.death_sounds, 1);
    EXPECT_EQ(state.world.hook_list[0].x, rect_right(s) + 3 - 10);
}

// The shark's box is re-made from the next frame at every animation tick, so
// an obstacle left of the window that only a wider frame reaches must stay.
TEST(Collision, AnObstacleOnlyAWiderSharkFrameReachesIsKeptForThatFrame) {
    FixtureSizes sizes;
    // 40 wide once doubled (box from x 80), but the second frame 300 wide
    // (box from x -50).
    sizes.shark = {{{20, 24}, {150, 24}, {20, 24}, {20, 24}, {20, 24}}};
    struct Case {
        const char* name;
        bool is_hook;
        int speed;
        int last_frame_kept;  // with the narrow frame throughout
    };
    const Case cases[] = {
        {"hook", true, 5, 8},      // right edge -10, -15, ... -45, then -50
        {"monster", false, 6, 7},  // right edge -10, -16, ... -46, then -52
    };
    for (const Case& c : cases) {
        for (const bool wide_frame_comes : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (wide_frame_comes ? ", the wide frame comes" : ", it never comes"));
            QuietGame quiet(sizes);
            GameState& state = quiet.state;
            state.rules.tuning.gravity = 0;
            // Beside the shark's box (y 488 to 536); its right edge is -10
            // after the first frame.
            const ScreenRect obstacle{-10 + c.speed - 20, 500, 20, 24};
            std::vector<ScreenRect>& list = c.is_hook ? state.world.hook_list : state.world.monster_list;
            list = {obstacle};
            step_frame(state);
            EXPECT_TRUE(state.world.game_active);
            EXPECT_EQ(list.size(), 1u) << "dropped while a shark frame can still reach it";
            if (list.size() != 1u) continue;
            EXPECT_EQ(rect_right(list[0]), -10);
            if (wide_frame_comes) {
                push_user_event(state.platform.timer_events[Tick::shark_swim]);
                step_frame(state);
                EXPECT_EQ(rect_left(state.world.shark_rect), -50);
                EXPECT_FALSE(state.world.game_active);
                EXPECT_EQ(quiet.game.death_sounds, 1);
            } else {
                int frame = 1;
                while (!list.empty() && frame < 20) {
                    step_frame(state);
                    ++frame;
                }
                EXPECT_TRUE(state.world.game_active);
                EXPECT_EQ(frame - 1, c.last_frame_kept);
            }
        }
    }
}

}  // namespace
