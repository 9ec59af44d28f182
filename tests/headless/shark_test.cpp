// The shark: its fall and flap arc frame by frame, its tilt, where the tilted
// picture is drawn, and its animation in both game states.
#include "view/image_ops.h"
#include "app/main_loop.h"
#include "support/sea_fixture.h"
#include "rules/shark.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Centre y after each of `frames` frames, the first frame first.
std::vector<int> centres_over(GameState& state, int frames) {
    std::vector<int> centres;
    for (int i = 0; i < frames; ++i) {
        step_frame(state);
        centres.push_back(rect_centre_y(state.world.shark_rect));
    }
    return centres;
}

struct FrameCentre {
    int frame;  // counted from 1
    int centre_y;
};

void expect_centres(const std::vector<int>& centres, const std::vector<FrameCentre>& expected) {
    for (const FrameCentre& e : expected) {
        SCOPED_TRACE("frame " + std::to_string(e.frame));
        EXPECT_EQ(centres.at(static_cast<std::size_t>(e.frame - 1)), e.centre_y);
    }
}

TEST(Shark, FallsFromRestLosingTheFractionEveryFrame) {
    QuietGame quiet;
    // The run starts with the shark in its first picture's box.
    const SDL_Surface& first = *quiet.state.media.shark_frames[0];
    ASSERT_EQ(quiet.state.world.shark_rect.w, first.w);
    ASSERT_EQ(quiet.state.world.shark_rect.h, first.h);
    ASSERT_EQ(rect_centre_x(quiet.state.world.shark_rect), 100);
    ASSERT_EQ(rect_centre_y(quiet.state.world.shark_rect), 512);
    const std::vector<int> centres = centres_over(quiet.state, 20);
    std::vector<FrameCentre> expected;
    for (int frame = 1; frame <= 9; ++frame) expected.push_back({frame, 512});
    // The tenth sum of 0.1 is 0.9999999999999999, and 512 plus it is 513.
    for (int frame = 10; frame <= 19; ++frame) expected.push_back({frame, 513 + (frame - 10)});
    expected.push_back({20, 524});
    expect_centres(centres, expected);
    EXPECT_TRUE(quiet.state.world.game_active);
}

TEST(Shark, FlapArcPeaksAt367FromFrame49Through59) {
    QuietGame quiet;
    push_key(SDLK_SPACE);
    const std::vector<int> centres = centres_over(quiet.state, 60);
    expect_centres(centres, {{1, 507}, {2, 502}, {3, 497}, {48, 368}, {49, 367}, {59, 367}, {60, 368}});
    const auto highest = std::min_element(centres.begin(), centres.end());
    EXPECT_EQ(*highest, 367);
    EXPECT_EQ(highest - centres.begin() + 1, 49);
    const auto last_highest = std::find(centres.rbegin(), centres.rend(), 367);
    EXPECT_EQ(centres.rend() - last_highest, 59);
}

TEST(Shark, FlapsNeverStack) {
    QuietGame quiet;
    GameState& state = quiet.state;
    // Two presses in one frame, then one after the shark has risen a while.
    push_key(SDLK_SPACE);
    push_key(SDLK_SPACE);
    step_frame(state);
    EXPECT_DOUBLE_EQ(state.world.shark_speed, -5.0 + 0.1);
    EXPECT_EQ(rect_centre_y(state.world.shark_rect), 507);
    step_frames(state, 5);
    push_key(SDLK_SPACE);
    step_frame(state);
    EXPECT_DOUBLE_EQ(state.world.shark_speed, -5.0 + 0.1);
}

// The rows and columns of a picture's pixels that are fully opaque.
struct Ink {
    int top_row = -1;
    double top_row_mean_x = 0;
};

Ink ink_of(SDL_Surface& picture) {
    Ink ink;
    for (int y = 0; y < picture.h && ink.top_row < 0; ++y) {
        int count = 0;
        long sum = 0;
        for (int x = 0; x < picture.w; ++x) {
            if (pixel_at(picture, x, y).a == 255) {
                ++count;
                sum += x;
            }
        }
        if (count > 0) {
            ink.top_row = y;
            ink.top_row_mean_x = static_cast<double>(sum) / count;
        }
    }
    return ink;
}

TEST(Shark, TiltFollowsTheSpeedAndHoldsTheWholeTurnedFrame) {
    struct Case {
        const char* name;
        double speed_before_gravity;
        double degrees_ccw;  // positive: counter-clockwise on screen
    };
    const Case cases[] = {
        {"the frame that handles a flap", -5.0, 14.7},
        {"falling at 10", 9.9, -30.0},
        {"at rest", -0.1, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuietGame quiet;
        GameState& state = quiet.state;
        state.world.shark_speed = c.speed_before_gravity;
        step_frame(state);
        SDL_Surface& frame = *current_shark_frame(state.media, state.world);
        SDL_Surface& turned = *state.scene.rotated_shark;
        const double rad = std::abs(c.degrees_ccw) * M_PI / 180.0;
        const double need_w = frame.w * std::cos(rad) + frame.h * std::sin(rad);
        const double need_h = frame.w * std::sin(rad) + frame.h * std::cos(rad);
        EXPECT_GE(turned.w, std::ceil(need_w - 1e-9));
        EXPECT_LE(turned.w, std::ceil(need_w - 1e-9) + 2);
        EXPECT_GE(turned.h, std::ceil(need_h - 1e-9));
        EXPECT_LE(turned.h, std::ceil(need_h - 1e-9) + 2);
        EXPECT_NE(turned.format->Amask, 0u);
        const Ink ink = ink_of(turned);
        ASSERT_GE(ink.top_row, 0);
        if (c.degrees_ccw > 0) {
            // Turned counter-clockwise, the highest point is the nose's upper
            // corner, the frame's width along the turned top edge from the left.
            EXPECT_NEAR(ink.top_row_mean_x, frame.w * std::cos(rad), 3.0);
            EXPECT_EQ(pixel_at(turned, 0, 0).a, 0);
        } else if (c.degrees_ccw < 0) {
            // Clockwise, it is the tail's upper corner, the frame's height
            // along the turned left edge from the left.
            EXPECT_NEAR(ink.top_row_mean_x, frame.h * std::sin(rad), 3.0);
            EXPECT_EQ(pixel_at(turned, turned.w - 1, 0).a, 0);
        } else {
            EXPECT_EQ(ink.top_row, 0);
        }
    }
}

TEST(Shark, TiltedPictureHangsFromTheUntiltedBoxCorner) {
    QuietGame quiet;
    GameState& state = quiet.state;
    state.world.shark_speed = 9.9;  // 30 degrees clockwise
    step_frame(state);
    const ScreenRect box = state.world.shark_rect;
    EXPECT_EQ(rect_centre_x(box), 100);
    SDL_Surface& turned = *state.scene.rotated_shark;
    ASSERT_GT(turned.w, box.w);
    int checked = 0;
    for (int y = 0; y < turned.h; ++y) {
        for (int x = 0; x < turned.w; ++x) {
            const SDL_Color on_screen = pixel_at(*state.presenter.draw_target, box.x + x, box.y + y);
            const Uint8 alpha = pixel_at(turned, x, y).a;
            if (alpha == 255) {
                ++checked;
                ASSERT_TRUE(same_rgb(on_screen, FixtureLook::shark)) << x << "," << y;
            } else if (alpha == 0) {
                ASSERT_TRUE(same_rgb(on_screen, FixtureLook::background)) << x << "," << y;
            }
        }
    }
    EXPECT_GT(checked, box.w * box.h / 2);
}

TEST(Shark, AnimationCyclesFramesAndRecentresOnX100InBothStates) {
    QuietGame quiet;
    GameState& state = quiet.state;
    state.world.shark_rect = rect_from_centre(*current_shark_frame(state.media, state.world), 100, 300);
    const int expected_index[] = {1, 2, 3, 4, 0, 1};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE("tick " + std::to_string(k + 1));
        // The last two ticks come on the game-over screen.
        if (k == 4) state.world.game_active = false;
        push_user_event(state.platform.timer_events[Tick::shark_swim]);
        std::vector<SDL_Event> batch;
        take_events(batch);
        for (const SDL_Event& event : batch) dispatch_event(state, event);
        const SDL_Surface* frame = state.media.shark_frames[static_cast<std::size_t>(expected_index[k])].get();
        EXPECT_EQ(state.world.shark_index, expected_index[k]);
        EXPECT_EQ(current_shark_frame(state.media, state.world), frame);
        EXPECT_EQ(state.world.shark_rect.w, frame->w);
        EXPECT_EQ(state.world.shark_rect.h, frame->h);
        EXPECT_EQ(rect_centre_x(state.world.shark_rect), 100);
        EXPECT_EQ(rect_centre_y(state.world.shark_rect), 300);
    }
}

TEST(Shark, SinksBehindTheFloorUntilItsBottomReaches900) {
    QuietGame quiet;
    GameState& state = quiet.state;
    int frames = 0;
    int last_bottom = rect_bottom(state.world.shark_rect);
    while (state.world.game_active && frames < 1000) {
        step_frame(state);
        ++frames;
        if (state.world.game_active) last_bottom = rect_bottom(state.world.shark_rect);
    }
    ASSERT_FALSE(state.world.game_active);
    EXPECT_LT(last_bottom, 900);
    EXPECT_GE(rect_bottom(state.world.shark_rect), 900);
    EXPECT_EQ(quiet.game.death_sounds, 0);
}

}  // namespace

namespace {

// Turns kept for reuse hold 8 MiB of pixels at most, for the game's own
// small frames (every turn of a flap arc fits), large ones (a turn of a
// 400 x 300 frame is about a megabyte, and a flap arc with its fall asks for
// a hundred different ones) and ones of which a single turn is larger than
// that (wide, to stay inside the sea): the picture drawn is a fresh turn's
// all the same. A press in the first frame and a shark tick every 20th.
TEST(Shark, TurnsKeptForReuseStayWithin8MiBForFramesOfAnySize) {
    const struct {
        const char* name;
        Size shark;  // in the file, doubled when loaded
        int frames;
        int shark_index;  // at the last frame
        double degrees;   // of the last frame's turn
        bool keeps_turns;
    } cases[] = {
        {"the game's own size", {34, 24}, 120, 1, -21.0, true},
        {"400 x 300", {200, 150}, 120, 1, -21.0, true},
        {"a single turn over 8 MiB", {1300, 250}, 5, 0, 13.5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureSizes sizes;
        sizes.shark.fill(c.shark);
        QuietGame quiet(sizes);
        GameState& state = quiet.state;
        push_key(SDLK_SPACE);
        for (int frame = 1; frame <= c.frames; ++frame) {
            if (frame % 20 == 0) push_user_event(state.platform.timer_events[Tick::shark_swim]);
            step_frame(state);
            ASSERT_TRUE(state.world.game_active) << "frame " << frame;
        }
        std::size_t held = 0;
        for (const auto& turn : state.scene.tilt_cache)
            held += static_cast<std::size_t>(turn.second->pitch) * static_cast<std::size_t>(turn.second->h);
        EXPECT_LE(held, std::size_t{8} << 20);
        EXPECT_EQ(!state.scene.tilt_cache.empty(), c.keeps_turns);
        ASSERT_EQ(state.world.shark_index, c.shark_index);
        SurfacePtr fresh = rotate_smooth(*state.media.shark_frames[static_cast<std::size_t>(c.shark_index)], c.degrees);
        EXPECT_TRUE(same_pixels(*state.scene.rotated_shark, *fresh));
    }
}

// Turns are kept and reused; what is drawn must be the turn of this frame
// at this speed, as a fresh turn would make it. Three flap arcs: the second
// repeats the first's speeds on the same frame, the third on the next frame.
TEST(Shark, ReusedTurnsAreTheTurnOfTheCurrentFrameAndSpeed) {
    struct Expected {
        int frame;  // counted from 1
        double degrees;
        int shark_index;
    };
    // In the k-th frame of an arc the speed is -5 + 0.1k.
    const Expected expected[] = {
        {1, 14.7, 0},  {14, 10.8, 0}, {30, 6.0, 0},   // first arc
        {31, 14.7, 0}, {45, 10.5, 0}, {60, 6.0, 0},   // the same turns again
        {61, 14.7, 1}, {75, 10.5, 1}, {90, 6.0, 1},   // the same speeds, the next frame
    };
    QuietGame quiet;
    GameState& state = quiet.state;
    std::size_t turns_made_in_first_arc = 0;
    const Expected* next = expected;
    for (int frame = 1; frame <= 90; ++frame) {
        if (frame % 30 == 1) push_key(SDLK_SPACE);
        if (frame == 61) push_user_event(state.platform.timer_events[Tick::shark_swim]);
        step_frame(state);
        ASSERT_TRUE(state.world.game_active);
        if (frame == 30) turns_made_in_first_arc = state.scene.tilt_cache.size();
        if (frame == 60) {
            ASSERT_EQ(state.scene.tilt_cache.size(), turns_made_in_first_arc) << "the second arc was not reused";
        }
        if (next == std::end(expected) || next->frame != frame) continue;
        SCOPED_TRACE("frame " + std::to_string(frame));
        ASSERT_EQ(state.world.shark_index, next->shark_index);
        SDL_Surface& shark_frame = *state.media.shark_frames[static_cast<std::size_t>(next->shark_index)];
        SurfacePtr fresh = rotate_smooth(shark_frame, next->degrees);
        EXPECT_TRUE(same_pixels(*state.scene.rotated_shark, *fresh));
        ++next;
    }
    EXPECT_EQ(next, std::end(expected));
}

}  // namespace
