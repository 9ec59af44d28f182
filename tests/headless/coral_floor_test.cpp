// The coral floor: where its two copies land, its 536-frame cycle, its
// animation, and that it covers everything and runs in both states.
#include "app/main_loop.h"
#include "support/sea_fixture.h"
#include "rules/floor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kRowInFloor = 700;

// Screen columns of row 700 that show the coral frames' leftmost (marker)
// column, which is two pixels wide once doubled.
std::vector<int> marker_columns(GameState& state) {
    std::vector<int> columns;
    for (int x = 0; x < state.presenter.draw_target->w; ++x)
        if (same_rgb(pixel_at(*state.presenter.draw_target, x, kRowInFloor), FixtureLook::coral_edge)) columns.push_back(x);
    return columns;
}

// Where the markers show when the first copy is drawn at x and the second
// at x + offset, for pictures `width` wide.
std::vector<int> markers_expected(int x, int offset, int width = 490) {
    std::vector<int> columns;
    for (int copy_x : {x, x + offset})
        for (int column : {copy_x, copy_x + 1})
            if (column >= 0 && column < width) columns.push_back(column);
    return columns;
}

TEST(CoralFloor, FirstCopyRunsFromMinus1ToMinus536AndTheSecondFollows536Behind) {
    QuietGame quiet;
    GameState& state = quiet.state;
    // Two whole cycles and a little more.
    for (int frame = 1; frame <= 2 * 536 + 3; ++frame) {
        step_frame(state);
        const int drawn_at = -1 - (frame - 1) % 536;
        ASSERT_EQ(marker_columns(state), markers_expected(drawn_at, 536)) << "frame " << frame;
        ASSERT_GE(state.world.floor_x_pos, -535) << "frame " << frame;
        ASSERT_LE(state.world.floor_x_pos, 0) << "frame " << frame;
    }
}

TEST(CoralFloor, SpansFrom655ToTheBottomAndTheWholeWidth) {
    QuietGame quiet;
    GameState& state = quiet.state;
    step_frame(state);
    SDL_Surface& screen = *state.presenter.draw_target;
    for (int x : {0, 1, 245, 489}) {
        SCOPED_TRACE("x " + std::to_string(x));
        EXPECT_TRUE(same_rgb(pixel_at(screen, x, 654), FixtureLook::background));
        EXPECT_FALSE(same_rgb(pixel_at(screen, x, 655), FixtureLook::background));
        EXPECT_FALSE(same_rgb(pixel_at(screen, x, 764), FixtureLook::background));
    }
}

TEST(CoralFloor, PeriodAndOffsetDoNotDependOnThePictureWidth) {
    struct Case {
        const char* name;
        int file_width;  // doubled on loading
        int column;      // screen column of row 700 on the 100th frame
        SDL_Color shows;
    };
    // On the 100th frame the copies are at x -100 and 436.
    const Case cases[] = {
        {"400 wide leaves a gap before the second copy", 200, 350, FixtureLook::background},
        {"400 wide: the second copy starts at 436", 200, 436, FixtureLook::coral_edge},
        {"600 wide: the second copy covers the first's tail", 300, 436, FixtureLook::coral_edge},
        {"600 wide: the first copy's tail before it", 300, 435, FixtureLook::coral[0]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureSizes sizes;
        sizes.coral.w = c.file_width;
        QuietGame quiet(sizes);
        step_frames(quiet.state, 100);
        EXPECT_TRUE(same_rgb(pixel_at(*quiet.state.presenter.draw_target, c.column, kRowInFloor), c.shows));
    }
}

TEST(CoralFloor, ActorsPassBehindItWhereTheyCrossY655) {
    struct Case {
        const char* name;
        void (*place)(GameState&);
        ScreenRect (*box)(const GameState&);  // where the actor was drawn
        SDL_Color actor;
    };
    const Case cases[] = {
        {"the shark, sunk to y 646-694",
         [](GameState& s) {
             set_centre_y(s.world.shark_rect, 670);
             s.world.shark_speed = -0.1;  // stays put, untilted, for a frame
         },
         [](const GameState& s) { return s.world.shark_rect; }, FixtureLook::shark},
        {"a lower hook of a level-600 pair",
         [](GameState& s) { s.world.hook_list = {rect_from_midtop(*s.media.hook_surface, 300, 600)}; },
         [](const GameState& s) { return s.world.hook_list.at(0); }, FixtureLook::hook},
        {"a monster across the floor's top edge",
         [](GameState& s) { s.world.monster_list = {rect_from_centre(*current_monster_frame(s.media, s.world), 400, 655)}; },
         [](const GameState& s) { return s.world.monster_list.at(0); }, FixtureLook::monster[0]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuietGame quiet;
        GameState& state = quiet.state;
        c.place(state);
        step_frame(state);
        EXPECT_TRUE(state.world.game_active);
        const ScreenRect box = c.box(state);
        EXPECT_LT(rect_top(box), 654);
        EXPECT_GT(rect_bottom(box), 655);
        SDL_Surface& screen = *state.presenter.draw_target;
        // The copy at x -1 shows its marker column at x 0 only.
        const int left = std::max(1, rect_left(box));
        const int right = std::min(screen.w, rect_right(box));
        int actor_above = 0, floor_over = 0, checked = 0;
        for (int x = left; x < right; ++x) {
            actor_above += same_rgb(pixel_at(screen, x, 654), c.actor);
            for (int y = 655; y < std::min(screen.h, rect_bottom(box)); ++y, ++checked)
                floor_over += same_rgb(pixel_at(screen, x, y), FixtureLook::coral[0]);
        }
        EXPECT_EQ(actor_above, right - left) << "the actor is not drawn just above the floor";
        EXPECT_GT(checked, 0);
        EXPECT_EQ(floor_over, checked) << "the actor shows through the floor";
    }
}

TEST(CoralFloor, CoversTheSharkAndKeepsGoingOnTheGameOverScreenAndThroughARestart) {
    QuietGame quiet;
    GameState& state = quiet.state;
    set_centre_y(state.world.shark_rect, 670);  // from y 646 to 694
    state.world.shark_speed = -0.1;  // stays put for a frame
    step_frame(state);
    EXPECT_TRUE(same_rgb(pixel_at(*state.presenter.draw_target, 100, 680), FixtureLook::coral[0]));
    EXPECT_TRUE(same_rgb(pixel_at(*state.presenter.draw_target, 100, 650), FixtureLook::shark));

    push_user_event(state.platform.timer_events[Tick::coral_sway]);
    state.world.game_active = false;
    step_frame(state);
    EXPECT_EQ(state.world.floor_x_pos, -2);
    EXPECT_EQ(state.world.floor_index, 1);
    EXPECT_EQ(current_floor_frame(state.media, state.world), state.media.floor_frames[1].get());
    EXPECT_TRUE(same_rgb(pixel_at(*state.presenter.draw_target, 10, kRowInFloor), FixtureLook::coral[1]));

    push_key(SDLK_SPACE);  // restart
    step_frame(state);
    EXPECT_TRUE(state.world.game_active);
    EXPECT_EQ(state.world.floor_x_pos, -3);
    EXPECT_EQ(state.world.floor_index, 1);
    EXPECT_TRUE(same_rgb(pixel_at(*state.presenter.draw_target, 10, kRowInFloor), FixtureLook::coral[1]));

    push_user_event(state.platform.timer_events[Tick::coral_sway]);
    step_frame(state);
    EXPECT_EQ(state.world.floor_index, 0);
    EXPECT_EQ(current_floor_frame(state.media, state.world), state.media.floor_frames[0].get());
}

}  // namespace
