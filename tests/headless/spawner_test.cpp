// The spawner: the eleven-to-one mix and the three levels over many draws,
// the monster sound only in play, and spawns of the game-over screen gone
// with the restart.
#include "app/main_loop.h"
#include "support/sea_fixture.h"
#include "rules/obstacles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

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

// Within four binomial standard deviations of the expected count: a fixed
// seed makes the outcome repeatable, the bound keeps it meaningful.
void expect_binomial(int observed, int draws, double p) {
    const double mean = draws * p;
    const double sd = std::sqrt(draws * p * (1 - p));
    EXPECT_NEAR(observed, mean, 4 * sd) << "out of " << draws << " draws with p " << p;
}

TEST(Spawner, ElevenHookPairsToOneMonsterAtEvenLevels) {
    QuietGame quiet(FixtureSizes{}, 20240611);
    GameState& state = quiet.state;
    state.world.game_active = false;  // the lists only grow; nothing moves
    constexpr int kDraws = 12000;
    spawn_ticks(state, kDraws);
    const int monsters = static_cast<int>(state.world.monster_list.size());
    ASSERT_EQ(state.world.hook_list.size() % 2, 0u);
    const int pairs = static_cast<int>(state.world.hook_list.size() / 2);
    EXPECT_EQ(pairs + monsters, kDraws);
    expect_binomial(monsters, kDraws, 1.0 / 12);

    std::map<int, int> levels;
    for (std::size_t i = 0; i < state.world.hook_list.size(); i += 2) {
        const ScreenRect& lower = state.world.hook_list[i];
        const ScreenRect& upper = state.world.hook_list[i + 1];
        ASSERT_EQ(rect_bottom(upper), rect_top(lower) - 300);  // stored lower hook first
        ++levels[rect_top(lower)];
    }
    std::map<int, int> heights;
    for (const ScreenRect& monster : state.world.monster_list) ++heights[rect_centre_y(monster)];
    for (int level : {400, 500, 600}) {
        SCOPED_TRACE("level " + std::to_string(level));
        expect_binomial(levels[level], pairs, 1.0 / 3);
    }
    for (int height : {300, 400, 500}) {
        SCOPED_TRACE("height " + std::to_string(height));
        expect_binomial(heights[height], monsters, 1.0 / 3);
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
