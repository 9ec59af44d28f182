// The coral floor: where its two copies land, its 536-frame cycle, its
// animation, and that it covers everything and runs in both states.
#include "game/main_loop.h"
#include "support/sea_fixture.h"
#include "world/coral_floor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kRowInFloor = 700;

// Screen columns of row 700 that show the coral frames' leftmost (marker)
// column, which is two pixels wide once doubled.
std::vector<int> marker_columns(GameState& state) {
    std::vector<int> columns;
    for (int x = 0; x < state.screen->w; ++x)
        if (same_rgb(pixel_at(*state.screen, x, kRowInFloor), FixtureLook::coral_edge)) columns.push_back(x);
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
        ASSERT_GE(state.floor_x_pos, -535) << "frame " << frame;
        ASSERT_LE(state.floor_x_pos, 0) << "frame " << frame;
    }
}

TEST(CoralFloor, SpansFrom655ToTheBottomAndTheWholeWidth) {
    QuietGame quiet;
    GameState& state = quiet.state;
    step_frame(state);
    SDL_Surface& screen = *state.screen;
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
        EXPECT_TRUE(same_rgb(pixel_at(*quiet.state.screen, c.column, kRowInFloor), c.shows));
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
             set_centre_y(s.shark_rect, 670);
             s.shark_movement = -0.1;  // stays put, untilted, for a frame
         },
         [](const GameState& s) { return s.shark_rect; }, FixtureLook::shark},
        {"a lower hook of a level-600 pair",
         [](GameState& s) { s.hook_list = {rect_from_midtop(*s.hook_surface, 300, 600)}; },
         [](const GameState& s) { return s.hook_list.at(0); }, FixtureLook::hook},
        {"a monster across the floor's top edge",
         [](GameState& s) { s.monster_list = {rect_from_centre(*s.monster_surface, 400, 655)}; },
         [](const GameState& s) { return s.monster_list.at(0); }, FixtureLook::monster[0]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuietGame quiet;
        GameState& state = quiet.state;
        c.place(state);
        step_frame(state);
        EXPECT_TRUE(state.game_active);
        const ScreenRect box = c.box(state);
        EXPECT_LT(rect_top(box), 654);
        EXPECT_GT(rect_bottom(box), 655);
        SDL_Surface& screen = *state.screen;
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
    set_centre_y(state.shark_rect, 670);  // from y 646 to 694
    state.shark_movement = -0.1;  // stays put for a frame
    step_frame(state);
    EXPECT_TRUE(same_rgb(pixel_at(*state.screen, 100, 680), FixtureLook::coral[0]));
    EXPECT_TRUE(same_rgb(pixel_at(*state.screen, 100, 650), FixtureLook::shark));

    push_user_event(state.events.coralevent);
    state.game_active = false;
    step_frame(state);
    EXPECT_EQ(state.floor_x_pos, -2);
    EXPECT_EQ(state.floor_index, 1);
    EXPECT_EQ(state.floor_surface, state.floor_frames[1].get());
    EXPECT_TRUE(same_rgb(pixel_at(*state.screen, 10, kRowInFloor), FixtureLook::coral[1]));

    push_key(SDLK_SPACE);  // restart
    step_frame(state);
    EXPECT_TRUE(state.game_active);
    EXPECT_EQ(state.floor_x_pos, -3);
    EXPECT_EQ(state.floor_index, 1);
    EXPECT_TRUE(same_rgb(pixel_at(*state.screen, 10, kRowInFloor), FixtureLook::coral[1]));

    push_user_event(state.events.coralevent);
    step_frame(state);
    EXPECT_EQ(state.floor_index, 0);
    EXPECT_EQ(state.floor_surface, state.floor_frames[0].get());
}

}  // namespace
