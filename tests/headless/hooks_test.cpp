// Hook pairs: their three levels and 300-pixel gap, their speed, when they
// come into sight, and which way up each hook is drawn.
#include "app/main_loop.h"
#include "support/sea_fixture.h"
#include "rules/obstacles.h"
#include "view/scene.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A pair at the given level, made by create_hook_pair itself.
std::pair<ScreenRect, ScreenRect> pair_at_level(GameState& state, int level) {
    for (int tries = 0; tries < 200; ++tries) {
        const auto pair = create_hook_pair(state.rules.rng, state.rules.sprites, state.rules.tuning);
        if (rect_top(pair.first) == level) return pair;
    }
    ADD_FAILURE() << "no pair at level " << level;
    return {};
}

TEST(Hooks, PairsSitAtThreeLevelsWithA300PixelGapAroundX700) {
    QuietGame quiet;
    GameState& state = quiet.state;
    const SDL_Surface& hook = *state.media.hook_surface;
    ASSERT_EQ(hook.w, 52);
    ASSERT_EQ(hook.h, 320);
    std::map<int, int> seen;  // lower hook's top -> pairs
    for (int i = 0; i < 300; ++i) {
        const auto [lower, upper] = create_hook_pair(state.rules.rng, state.rules.sprites, state.rules.tuning);
        ++seen[rect_top(lower)];
        ASSERT_EQ(rect_bottom(upper), rect_top(lower) - 300);
        ASSERT_EQ(rect_centre_x(lower), 700);
        ASSERT_EQ(rect_centre_x(upper), 700);
        ASSERT_EQ(lower.x, 674);
        ASSERT_EQ(lower.w, hook.w);
        ASSERT_EQ(lower.h, hook.h);
        ASSERT_EQ(upper.w, hook.w);
        ASSERT_EQ(upper.h, hook.h);
    }
    ASSERT_EQ(seen.size(), 3u);
    for (int level : {400, 500, 600}) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_GT(seen[level], 60);
    }
}

TEST(Hooks, MoveFivePixelsAFrameAndComeIntoSightAtFrame37) {
    QuietGame quiet;
    GameState& state = quiet.state;
    state.world.shark_rect.y = 250;  // out of the way of the level-400 pair's gap edges
    state.rules.tuning.gravity = 0;         // and held there
    const auto [lower, upper] = pair_at_level(state, 400);
    state.world.hook_list = {lower, upper};
    for (int frame = 1; frame <= 40; ++frame) {
        step_frame(state);
        ASSERT_TRUE(state.world.game_active);
        ASSERT_EQ(rect_centre_x(state.world.hook_list[0]), 700 - 5 * frame);
        ASSERT_EQ(rect_centre_x(state.world.hook_list[1]), 700 - 5 * frame);
        // Left edge 674 - 5k: below 490 from the 37th frame on.
        const bool in_sight = !same_rgb(pixel_at(*state.presenter.draw_target, 489, 500), FixtureLook::background);
        ASSERT_EQ(in_sight, frame >= 37) << "frame " << frame;
    }
}

TEST(Hooks, UpperHookIsDrawnUpsideDownAndABottomAt400IsUpright) {
    struct Case {
        const char* name;
        int bottom;
        int eye_row;     // screen row that shows the hook's eye
        int shank_row;   // and one that shows its shank
    };
    // The eye is the picture's top 40 rows; upside down, its bottom 40.
    const Case cases[] = {
        {"lower hook of a level-400 pair", 720, 400 + 10, 720 - 10},
        {"bottom exactly at 400: upright", 400, 80 + 10, 400 - 10},
        {"bottom at 399: upside down", 399, 399 - 10, 79 + 10},
        {"upper hook of a level-600 pair", 300, 300 - 10, 0 + 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuietGame quiet;
        GameState& state = quiet.state;
        const SDL_Surface& hook = *state.media.hook_surface;
        ScreenRect at = rect_from_midbottom(hook, 300, c.bottom);
        draw_hooks(*state.presenter.draw_target, state.media, {at});
        EXPECT_TRUE(same_rgb(pixel_at(*state.presenter.draw_target, 300, c.eye_row), FixtureLook::hook_eye));
        EXPECT_TRUE(same_rgb(pixel_at(*state.presenter.draw_target, 300, c.shank_row), FixtureLook::hook));
    }
}

TEST(Hooks, APairInFlightShowsTheUpperHookUpsideDownOverTheGap) {
    QuietGame quiet;
    GameState& state = quiet.state;
    state.world.shark_rect.y = 250;
    state.rules.tuning.gravity = 0;
    const auto [lower, upper] = pair_at_level(state, 500);
    state.world.hook_list = {lower, upper};
    step_frames(state, 60);  // centre x 400
    ASSERT_TRUE(state.world.game_active);
    SDL_Surface& screen = *state.presenter.draw_target;
    EXPECT_TRUE(same_rgb(pixel_at(screen, 400, 199), FixtureLook::hook_eye));   // upper's bottom row
    EXPECT_TRUE(same_rgb(pixel_at(screen, 400, 150), FixtureLook::hook));
    EXPECT_TRUE(same_rgb(pixel_at(screen, 400, 200), FixtureLook::background)); // the gap
    EXPECT_TRUE(same_rgb(pixel_at(screen, 400, 499), FixtureLook::background));
    EXPECT_TRUE(same_rgb(pixel_at(screen, 400, 500), FixtureLook::hook_eye));   // lower's top row
    EXPECT_TRUE(same_rgb(pixel_at(screen, 400, 600), FixtureLook::hook));
}

TEST(Hooks, HooksPassedForGoodAreDroppedAndTheRestKeepTheirOrder) {
    QuietGame quiet;
    GameState& state = quiet.state;
    state.world.shark_rect.y = 320;  // inside both gaps
    state.rules.tuning.gravity = 0;
    const auto first = pair_at_level(state, 400);
    const auto second = pair_at_level(state, 600);
    state.world.hook_list = {first.first, first.second};
    step_frames(state, 20);
    state.world.hook_list.push_back(second.first);
    state.world.hook_list.push_back(second.second);
    // The first pair's right edge is 726 - 5k: at 0 on frame 145 and 146.
    step_frames(state, 144 - 20);
    ASSERT_EQ(state.world.hook_list.size(), 4u);
    EXPECT_EQ(rect_right(state.world.hook_list[0]), 6);
    step_frame(state);
    EXPECT_EQ(state.world.hook_list.size(), 4u);  // right edge at 1
    step_frame(state);
    ASSERT_EQ(state.world.hook_list.size(), 2u);  // right edge at -4
    EXPECT_EQ(rect_top(state.world.hook_list[0]), 600);
    EXPECT_EQ(rect_bottom(state.world.hook_list[1]), 300);
    EXPECT_TRUE(state.world.game_active);
}

}  // namespace
