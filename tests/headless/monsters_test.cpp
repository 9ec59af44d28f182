// Monsters: placement at three heights, their speed, the shared two-frame
// bite, sizes taken from the frame current when made, drawn over hooks.
#include "app/main_loop.h"
#include "support/sea_fixture.h"
#include "rules/obstacles.h"
#include "view/scene.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The height comes from the generator, so this draws again until the wanted one turns up. After
// 200 misses it records a failure without stopping the test, and the caller gets an all-zero box.
ScreenRect monster_at_height(GameState& state, int height) {
    for (int tries = 0; tries < 200; ++tries) {
        const ScreenRect made = create_monster(state.rules.rng, state.world, state.rules.sprites, state.rules.tuning);
        if (rect_centre_y(made) == height) return made;
    }
    ADD_FAILURE() << "no monster at height " << height;
    return {};
}

// Sends the tick through the real dispatcher but runs no frame, so the bite advances while the
// monsters stay where they are. Anything else pending in the queue is dispatched along with it.
void bite(GameState& state) {
    push_user_event(state.platform.timer_events[Tick::monster_bite]);
    std::vector<SDL_Event> batch;
    take_events(batch);
    for (const SDL_Event& event : batch) dispatch_event(state, event);
}

TEST(Monsters, AppearAtThreeHeightsCentredOnX700) {
    QuietGame quiet;
    GameState& state = quiet.state;
    std::set<int> heights;
    for (int i = 0; i < 100; ++i) {
        const ScreenRect made = create_monster(state.rules.rng, state.world, state.rules.sprites, state.rules.tuning);
        heights.insert(rect_centre_y(made));
        ASSERT_EQ(rect_centre_x(made), 700);
    }
    // Comparing whole sets fails on a fourth height as well as on one of the three that never came
    // up in the 100 draws.
    EXPECT_EQ(heights, (std::set<int>{300, 400, 500}));
    // A 60 x 40 frame at height 300 spans x 670 to 730 and y 280 to 320.
    const ScreenRect at_300 = monster_at_height(state, 300);
    EXPECT_EQ(rect_left(at_300), 670);
    EXPECT_EQ(rect_right(at_300), 730);
    EXPECT_EQ(rect_top(at_300), 280);
    EXPECT_EQ(rect_bottom(at_300), 320);
}

TEST(Monsters, KeepTheSizeTheyWereMadeWithWhileAllShowTheCurrentFrame) {
    QuietGame quiet;
    GameState& state = quiet.state;
    // Without gravity the shark does not sink towards the monsters' rows at 400 and 500 while the
    // frames run.
    state.rules.tuning.gravity = 0;
    state.world.shark_rect.y = 100;
    const ScreenRect big = monster_at_height(state, 400);  // from frame 0, 60 x 40
    bite(state);
    ASSERT_EQ(state.world.monster_index, 1);
    ASSERT_EQ(current_monster_frame(state.media, state.world), state.media.monster_frames[1].get());
    const ScreenRect small = monster_at_height(state, 500);  // from frame 1, 50 x 30
    EXPECT_EQ(big.w, 60);
    EXPECT_EQ(big.h, 40);
    EXPECT_EQ(small.w, 50);
    EXPECT_EQ(small.h, 30);
    state.world.monster_list = {big, small};

    // The index is already 1 when the loop starts, so frame 1 shows image 1; the bites before
    // frames 2 and 3 take it to 0 and back to 1.
    const SDL_Color shown[] = {FixtureLook::monster[1], FixtureLook::monster[0], FixtureLook::monster[1]};
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        if (frame > 1) bite(state);
        step_frame(state);
        // Both were made centred on 700, so they stand at 694, 688 and 682 whatever their widths.
        for (const ScreenRect& monster : state.world.monster_list) EXPECT_EQ(rect_centre_x(monster), 700 - 6 * frame);
        EXPECT_EQ(state.world.monster_list[0].w, 60);
        EXPECT_EQ(state.world.monster_list[1].w, 50);
        // Still out of sight at x 700: draw them again where they can be seen.
        std::vector<ScreenRect> in_sight = state.world.monster_list;
        // Only the copy is moved; shifting the world's own list would break the position check of
        // the next pass.
        for (ScreenRect& monster : in_sight) set_centre_x(monster, 245);
        draw_monsters(*state.presenter.draw_target, state.media, state.world.monster_index, in_sight);
        EXPECT_TRUE(same_rgb(pixel_at(*state.presenter.draw_target, 245, 400), shown[frame - 1]));
        EXPECT_TRUE(same_rgb(pixel_at(*state.presenter.draw_target, 245, 500), shown[frame - 1]));
    }
}

TEST(Monsters, MoveSixPixelsAFrameAndCoverTheHooks) {
    QuietGame quiet;
    GameState& state = quiet.state;
    state.rules.tuning.gravity = 0;
    state.world.shark_rect.y = 100;
    // A monster and a lower hook both reaching x 400 after 50 frames.
    ScreenRect hook = rect_from_midtop(*state.media.hook_surface, 400 + 5 * 50, 380);
    // The monster starts at 700 and the hook at 650; at 6 and 5 pixels a frame they cover 300 and
    // 250 in 50 frames.
    ScreenRect monster = rect_from_centre(*current_monster_frame(state.media, state.world), 400 + 6 * 50, 400);
    state.world.hook_list = {hook};
    state.world.monster_list = {monster};
    step_frames(state, 50);
    ASSERT_TRUE(state.world.game_active);
    EXPECT_EQ(rect_centre_x(state.world.monster_list[0]), 400);
    EXPECT_EQ(rect_centre_x(state.world.hook_list[0]), 400);
    // The monster spans y 380 to 420 and the hook begins at 380, so both cover y 400 and the
    // colour there tells which was drawn last. At y 450 only the hook is left, which proves it was
    // drawn at all.
    EXPECT_TRUE(same_rgb(pixel_at(*state.presenter.draw_target, 400, 400), FixtureLook::monster[0]));
    EXPECT_TRUE(same_rgb(pixel_at(*state.presenter.draw_target, 400, 450), FixtureLook::hook));
}

}  // namespace
