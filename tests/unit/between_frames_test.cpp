// Pictures between game frames: a page's frame callbacks at a screen's own
// beat (fixed series of timestamps, nothing waits), the frames the schedule
// runs for each, and where each picture places a hook moving at its speed.
#include "platform/frame_schedule.h"
#include "rules/obstacles.h"
#include "rules/tuning.h"
#include "view/between_frames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kHookSpeed = Tuning{}.hook_speed;  // 5 px a frame

// A page showing one hook: each callback runs the frames due (the hook
// moves left by the rules' own move_left) and places the hook between the
// last two. Returns where each picture shows it.
struct HookPage {
    FrameSchedule schedule;
    World world;
    World earlier;

    HookPage() { world.hook_list.push_back(ScreenRect{4000, 300, 40, 350}); }

    int picture_at(double now_ms) {
        const int due = take_due_frames(schedule, now_ms);
        for (int frame = 1; frame <= due; ++frame) {
            if (frame == due) earlier = world;
            move_left(world.hook_list, kHookSpeed);
            ++world.frames_run;
        }
        return world_between(earlier, world, shown_fraction(schedule, now_ms)).hook_list.at(0).x;
    }
};

// Callback timestamps at `hz`, as a browser gives them: whole microseconds,
// each picture 1000 / hz ms after the one before, from a start off the
// game's 8 ms grid.
std::vector<double> callbacks_at(double hz, int count) {
    std::vector<double> times;
    for (int i = 0; i < count; ++i) times.push_back(std::round((1234.567 + i * 1000.0 / hz) * 1000) / 1000);
    return times;
}

TEST(BetweenFrames, AHookStepsByTheTimeBetweenPicturesAtEveryScreenRate) {
    for (const double hz : {60.0, 90.0, 120.0, 144.0}) {
        SCOPED_TRACE(std::to_string(hz) + " Hz");
        HookPage page;
        const std::vector<double> times = callbacks_at(hz, static_cast<int>(hz) * 2);
        int last_x = page.picture_at(times[0]);
        double worst = 0;
        for (std::size_t i = 1; i < times.size(); ++i) {
            const int x = page.picture_at(times[i]);
            const double expected = kHookSpeed * (times[i] - times[i - 1]) / kFramePeriodMs;
            worst = std::max(worst, std::abs((last_x - x) - expected));
            last_x = x;
        }
        EXPECT_LE(worst, 1.0);
        // And the game's own speed: 125 frames a second, all of them run.
        EXPECT_NEAR(static_cast<double>(page.world.frames_run), (times.back() - times.front()) / kFramePeriodMs + 1, 1.0);
    }
}

// Before this, at 60 Hz a picture showed the last whole frame: hooks moved
// 10 px on most pictures and 15 or 5 on others.
TEST(BetweenFrames, AWholeFrameIsShownWholeAndMovesNothingElse) {
    World earlier;
    earlier.shark_rect = {100, 200, 60, 40};
    earlier.shark_speed = 2;
    earlier.hook_list = {{300, 400, 40, 350}};
    earlier.monster_list = {{500, 100, 64, 48}};
    World newest = earlier;
    newest.shark_rect.y = 204;
    newest.shark_speed = 3;
    newest.shark_index = 1;
    newest.hook_list = {{295, 400, 40, 350}, {700, 0, 40, 350}};  // a pair just spawned
    newest.monster_list = {{494, 100, 64, 48}};
    newest.score = 1.5;

    const World whole = world_between(earlier, newest, 1);
    EXPECT_EQ(whole.shark_rect.y, 204);
    EXPECT_EQ(whole.hook_list.at(0).x, 295);
    EXPECT_EQ(whole.monster_list.at(0).x, 494);

    const World half = world_between(earlier, newest, 0.5);
    EXPECT_EQ(half.shark_rect.y, 202);
    EXPECT_EQ(half.hook_list.at(0).x, 298);  // 297.5, halves away from zero
    EXPECT_EQ(half.hook_list.at(1).x, 700);  // nothing to come from
    EXPECT_EQ(half.monster_list.at(0).x, 497);
    // From the newest frame: the tilt, the animation and the score.
    EXPECT_EQ(half.shark_speed, 3);
    EXPECT_EQ(half.shark_index, 1);
    EXPECT_EQ(half.score, 1.5);

    // A new run: the shark is back at its start, not on its way there.
    World restarted = newest;
    restarted.game_active = false;
    EXPECT_EQ(world_between(restarted, newest, 0.5).shark_rect.y, 204);
}

TEST(BetweenFrames, TheFloorWrapsByOnePixel) {
    const int period = Tuning{}.floor_period;
    EXPECT_EQ(floor_between(-10, -11, period, 0.5), -10);
    EXPECT_EQ(floor_between(-10, -11, period, 1), -11);
    // Drawn at -period, then back at -1: one pixel on, not a period back.
    EXPECT_EQ(floor_between(-period, -1, period, 0.25), 0);
    EXPECT_EQ(floor_between(-period, -1, period, 1), -1);
}

TEST(BetweenFrames, AClockThatGoesBackOrJumpsNeverPlacesOutsideTheLastTwoFrames) {
    const struct {
        const char* name;
        std::vector<double> callbacks_ms;
    } cases[] = {
        {"back by 50 ms", {1000, 1016.7, 1033.3, 983.3, 1000, 1016.7}},
        {"back by seconds", {5000, 5016.7, 1000, 1016.7}},
        {"on by 10 s (a tab brought back)", {1000, 1016.7, 11016.7, 11033.3}},
        {"the same timestamp twice", {1000, 1016.7, 1016.7, 1033.3}},
        {"not a number", {1000, 1016.7, std::nan(""), 1033.3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HookPage page;
        for (const double now : c.callbacks_ms) {
            const double fraction = shown_fraction(page.schedule, now);
            EXPECT_GE(fraction, 0);
            EXPECT_LE(fraction, 1);
            const int x = page.picture_at(now);
            const int newest = page.world.hook_list.at(0).x;
            // Between the newest frame and the one before it.
            EXPECT_GE(x, newest);
            EXPECT_LE(x, newest + kHookSpeed);
        }
        EXPECT_GE(page.world.frames_run, 4u);   // the game goes on
        EXPECT_LE(page.world.frames_run, 30u);  // nothing caught up over the jump
    }
}

}  // namespace
