// The spawner through the game's own loop: the monster sound only in play,
// and spawns of the game-over screen gone with the restart. The mix and the
// levels are the rules' own (tests/rules/spawn_rules_test.cpp).
#include "app/main_loop.h"
#include "support/sea_fixture.h"
#include "rules/obstacles.h"

#include <gtest/gtest.h>

namespace {

void spawn_ticks(GameState& state, int count) {
    std::vector<SDL_Event> batch;
    while (count > 0) {
        const int now = count < 1000 ? count : 1000;
        for (int i = 0; i < now; ++i) push_user_event(state.platform.timer_events[Tick::spawn]);
        take_events(batch);
        for (const SDL_Event& event : batch) dispatch_event(state, event);
        count -= now;
    }
}

TEST(Spawner, OnlyAMonsterArrivingInPlayMakesASound) {
    QuietGame quiet;
    GameState& state = quiet.state;
    spawn_ticks(state, 240);  // in play, nothing has moved between ticks
    const auto monsters_in_play = static_cast<int>(state.world.monster_list.size());
    ASSERT_GT(monsters_in_play, 0);
    ASSERT_GT(state.world.hook_list.size(), 0u);
    EXPECT_EQ(quiet.game.monster_sounds, monsters_in_play);

    state.world.game_active = false;
    spawn_ticks(state, 240);
    EXPECT_GT(static_cast<int>(state.world.monster_list.size()), monsters_in_play);
    EXPECT_EQ(quiet.game.monster_sounds, monsters_in_play);
    EXPECT_EQ(quiet.game.death_sounds, 0);
}

TEST(Spawner, SpawnsOfTheGameOverScreenGoWithTheRestartButOneAfterItStays) {
    QuietGame quiet;
    GameState& state = quiet.state;
    state.world.shark_rect.y = -150;  // out of bounds: the first frame ends the run
    step_frame(state);
    ASSERT_FALSE(state.world.game_active);
    spawn_ticks(state, 30);
    ASSERT_FALSE(state.world.hook_list.empty());

    // One batch: the restart, then a spawn into the emptied lists.
    push_key(SDLK_SPACE);
    push_user_event(state.platform.timer_events[Tick::spawn]);
    step_frame(state);
    ASSERT_TRUE(state.world.game_active);
    const std::size_t rects = state.world.hook_list.size() + state.world.monster_list.size();
    const bool a_pair = !state.world.hook_list.empty();
    if (a_pair) {
        ASSERT_EQ(state.world.hook_list.size(), 2u);
        EXPECT_EQ(rect_centre_x(state.world.hook_list[0]), 700 - 5);
    } else {
        ASSERT_EQ(state.world.monster_list.size(), 1u);
        EXPECT_EQ(rect_centre_x(state.world.monster_list[0]), 700 - 6);
    }
    EXPECT_EQ(rects, a_pair ? 2u : 1u);
}

}  // namespace
