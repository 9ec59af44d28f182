// The spawner on the rules alone: the mix of the spawn table and the levels
// over many draws, what each kind brings in, and the monster's cue only in
// play.
#include "rules/obstacles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace {

SpriteSizes sizes() {
    SpriteSizes s;
    s.shark.fill({68, 48});
    s.monster = {{{60, 40}, {50, 30}}};
    s.hook = {52, 320};
    return s;
}

// Within four binomial standard deviations of the expected count: a fixed
// seed makes the outcome repeatable, the bound keeps it meaningful.
void expect_binomial(int observed, int draws, double p) {
    const double mean = draws * p;
    const double sd = std::sqrt(draws * p * (1 - p));
    EXPECT_NEAR(observed, mean, 4 * sd) << "out of " << draws << " draws with p " << p;
}

TEST(SpawnRules, ElevenHookPairsToOneMonsterAtEvenLevels) {
    World world;
    world.game_active = false;
    std::mt19937 rng(20240611);
    constexpr int kDraws = 12000;
    for (int i = 0; i < kDraws; ++i) spawn_obstacle(world, rng, sizes(), Tuning{});
    const int monsters = static_cast<int>(world.monster_list.size());
    ASSERT_EQ(world.hook_list.size() % 2, 0u);
    const int pairs = static_cast<int>(world.hook_list.size() / 2);
    EXPECT_EQ(pairs + monsters, kDraws);
    expect_binomial(monsters, kDraws, 1.0 / 12);

    std::map<int, int> levels;
    for (std::size_t i = 0; i < world.hook_list.size(); i += 2) {
        const ScreenRect& lower = world.hook_list[i];
        const ScreenRect& upper = world.hook_list[i + 1];
        ASSERT_EQ(rect_bottom(upper), rect_top(lower) - 300);  // stored lower hook first
        ASSERT_EQ(rect_centre_x(lower), 700);
        ++levels[rect_top(lower)];
    }
    std::map<int, int> heights;
    for (const ScreenRect& monster : world.monster_list) ++heights[rect_centre_y(monster)];
    for (int level : {400, 500, 600}) {
        SCOPED_TRACE("level " + std::to_string(level));
        expect_binomial(levels[level], pairs, 1.0 / 3);
    }
    for (int height : {300, 400, 500}) {
        SCOPED_TRACE("height " + std::to_string(height));
        expect_binomial(heights[height], monsters, 1.0 / 3);
    }
}

// Each kind of the table brings in what it says, whatever the mix.
TEST(SpawnRules, EachKindBringsInItsOwnObstacleAndCue) {
    struct Case {
        const char* name;
        Obstacle kind;
        bool in_play;
        std::size_t hooks, monsters;
        bool monster_cue;
    };
    const Case cases[] = {
        {"a hook pair in play", Obstacle::hook_pair, true, 2, 0, false},
        {"a hook pair on game over", Obstacle::hook_pair, false, 2, 0, false},
        {"a monster in play", Obstacle::monster, true, 0, 1, true},
        {"a monster on game over: silent", Obstacle::monster, false, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tuning tuning;
        tuning.spawn_table.fill(c.kind);
        World world;
        world.game_active = c.in_play;
        world.monster_index = 1;
        std::mt19937 rng(7);
        const Cues cues = spawn_obstacle(world, rng, sizes(), tuning);
        EXPECT_EQ(world.hook_list.size(), c.hooks);
        EXPECT_EQ(world.monster_list.size(), c.monsters);
        EXPECT_EQ(cues.monster, c.monster_cue);
        EXPECT_FALSE(cues.death);
        // A monster is sized from the frame it arrives in.
        if (c.monsters == 1) {
            EXPECT_EQ(world.monster_list[0].w, 50);
        }
    }
}

}  // namespace
