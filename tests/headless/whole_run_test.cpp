// A whole run of play through the rules alone must leave the world exactly
// where the game's own loop leaves it, frame by frame: the same presses and
// ticks, turned into events, batched, dispatched, stepped and their sounds
// played. Thousands of frames from one seed, none of them drawn.
#include "rules/step.h"
#include "support/sea_fixture.h"
#include "support/world_difference.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::uint32_t kSeed = 20261216;
constexpr int kFrames = 20000;  // 160 s of play: many runs, deaths and restarts

// Presses: one every `every` frames from `first`. Together they kick in runs
// of varied length and restart after each death.
struct Presses {
    int every;
    int first;
};
constexpr Presses kPressTable[] = {{29, 3}, {47, 11}, {113, 60}, {331, 200}};

bool pressed(int frame) {
    for (const Presses& p : kPressTable)
        if (frame >= p.first && (frame - p.first) % p.every == 0) return true;
    return false;
}

// The ticks due before `frame`, by the game's clock, in the timers' order.
std::vector<Tick> ticks_before(int frame) {
    std::vector<Tick> due;
    const std::uint64_t clock_ms = static_cast<std::uint64_t>(frame) * kFramePeriodMs;
    for (const TimerSpec& timer : kTimers)
        if (frame > 0 && clock_ms % timer.period_ms == 0) due.push_back(timer.tick);
    return due;
}

TEST(WholeRun, TheRulesAloneLeaveTheWorldWhereTheGameDoes) {
    QuietGame quiet(FixtureSizes{}, kSeed);
    GameState& game = quiet.state;

    Rules rules{Tuning{}, game.rules.sprites, std::mt19937(kSeed)};
    World world = start_world(rules.sprites, rules.tuning);
    int deaths = 0;
    int monsters = 0;
    const auto count = [&](const Cues& cues) {
        deaths += cues.death ? 1 : 0;
        monsters += cues.monster ? 1 : 0;
    };

    std::vector<SDL_Event> batch;
    int restarts = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        const bool press_now = pressed(frame);
        const std::vector<Tick> ticks = ticks_before(frame);

        if (press_now) {
            restarts += world.game_active ? 0 : 1;
            press(world, rules);
        }
        for (const Tick tick : ticks) count(run_tick(world, tick, rules));
        count(step_world(world, rules).cues);

        if (press_now) push_key(SDLK_SPACE);
        for (const Tick tick : ticks) push_user_event(game.platform.timer_events[tick]);
        ASSERT_EQ(run_frame(game, batch, false), LoopStep::go_on);

        const std::string difference = world_difference(world, game.world);
        ASSERT_TRUE(difference.empty()) << "after frame " << frame << ": " << difference;
    }
    EXPECT_EQ(quiet.game.death_sounds, deaths);
    EXPECT_EQ(quiet.game.monster_sounds, monsters);
    // The run was a real one: it died and restarted many times, and met
    // monsters.
    EXPECT_GT(restarts, 50);
    EXPECT_GT(deaths, 30);
    EXPECT_GT(monsters, 5);
}

}  // namespace
