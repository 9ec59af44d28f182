// A page's frames on a headless game: the browser's frame callbacks are
// played with a clock of our own, and the timers are armed as in a page, on
// the game's clock. A page hidden for 12 s gets no callbacks meanwhile.
#include "app/main_loop.h"
#include "platform/timers.h"

#include "support/sea_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

int count_pushed(void* counts, SDL_Event* event) {
    ++(*static_cast<std::map<Uint32, int>*>(counts))[event->type];
    return 1;
}

TEST(PageFrames, AHiddenPageGoesOnWhereItStoodWithTheTimersInPhase) {
    QuietGame quiet;  // its own timers silent
    GameState& s = quiet.state;
    const TimerEvents& e = s.platform.timer_events;
    arm_game_clock_timer(s.platform.timers, e[Tick::coral_sway], kCoralSwayPeriodMs);
    arm_game_clock_timer(s.platform.timers, e[Tick::shark_swim], kSharkSwimPeriodMs);
    arm_game_clock_timer(s.platform.timers, e[Tick::monster_bite], kMonsterBitePeriodMs);
    arm_game_clock_timer(s.platform.timers, e[Tick::spawn], kSpawnPeriodMs);

    std::map<Uint32, int> pushed;
    SDL_AddEventWatch(count_pushed, &pushed);
    FrameSchedule schedule;
    std::vector<SDL_Event> batch;
    // Callbacks at 60 a second from `from_ms` through `to_ms`.
    const auto visible = [&](double from_ms, double to_ms) {
        for (int i = 0; from_ms + i * 1000.0 / 60 <= to_ms; ++i)
            ASSERT_EQ(run_due_frames(s, schedule, batch, from_ms + i * 1000.0 / 60), LoopStep::go_on);
    };
    visible(0, 3000);
    const std::uint64_t before_hiding = s.world.frames_run;
    visible(15000, 18000);  // hidden from 3 s to 15 s
    SDL_DelEventWatch(count_pushed, &pushed);

    // 3 s on each side at 125 frames a second, both ends counted on the
    // first (376) and the first frame past 15 s on the second (375); the
    // hidden 12 s add the five frames of the callback that finds the page
    // back, not 1,500.
    EXPECT_EQ(before_hiding, 376u);
    EXPECT_EQ(s.world.frames_run, 756u);
    // Every timer posted once for each of its periods on the game's clock,
    // which read 755 x 8 = 6,040 ms before the last frame.
    EXPECT_EQ(pushed[e[Tick::coral_sway]], 12);    // 500 ms
    EXPECT_EQ(pushed[e[Tick::shark_swim]], 30);    // 200 ms
    EXPECT_EQ(pushed[e[Tick::monster_bite]], 30);  // 200 ms
    EXPECT_EQ(pushed[e[Tick::spawn]], 5);          // 1200 ms
}

// Callbacks 40 ms apart: the second has five frames due. The picture it
// shows is the state after the fifth, the same as five shown frames give.
TEST(PageFrames, ACallbackShowsItsLastFrame) {
    const auto picture_after = [](bool as_page) {
        QuietGame quiet;
        GameState& s = quiet.state;
        s.world.hook_list.push_back(rect_from_midtop(*s.media.hook_surface, 400, 500));
        std::vector<SDL_Event> batch;
        if (as_page) {
            FrameSchedule schedule;
            EXPECT_EQ(run_due_frames(s, schedule, batch, 1000), LoopStep::go_on);
            EXPECT_EQ(run_due_frames(s, schedule, batch, 1040), LoopStep::go_on);
        } else {
            step_frames(s, 6);
        }
        EXPECT_EQ(s.world.frames_run, 6u);
        SurfacePtr copy(SDL_DuplicateSurface(SDL_GetWindowSurface(s.platform.window.get())));
        return copy;
    };
    const SurfacePtr page = picture_after(true);
    const SurfacePtr desktop = picture_after(false);
    ASSERT_TRUE(page && desktop);
    EXPECT_TRUE(same_pixels(*page, *desktop)) << "the picture is not the callback's last frame";
}

// A timer on the game's clock first ticks in the frame before which the
// clock reads its period: a 200 ms timer in frame 26, after 25 frames of 8 ms.
TEST(PageFrames, AGameClockTimerTicksWhenTheClockReachesItsPeriod) {
    QuietGame quiet;
    GameState& s = quiet.state;
    arm_game_clock_timer(s.platform.timers, s.platform.timer_events[Tick::shark_swim], kSharkSwimPeriodMs);
    FrameSchedule schedule;
    std::vector<SDL_Event> batch;
    std::vector<int> frames_with_a_tick;
    int index = s.world.shark_index;
    for (int callback = 0; callback < 60; ++callback) {
        // One frame due in each callback.
        ASSERT_EQ(run_due_frames(s, schedule, batch, callback * double{kFramePeriodMs}), LoopStep::go_on);
        if (s.world.shark_index != index) frames_with_a_tick.push_back(static_cast<int>(s.world.frames_run));
        index = s.world.shark_index;
    }
    EXPECT_EQ(frames_with_a_tick, (std::vector<int>{26, 51}));
}

}  // namespace
