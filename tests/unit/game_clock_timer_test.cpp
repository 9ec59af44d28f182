// Timers on the game's clock (a page's): how many ticks are due by a
// reading of the clock, with no SDL involved.
#include "platform/timers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(GameClockTimer, TicksOnceForEveryPeriodEndedByTheClock) {
    const struct {
        std::uint64_t clock_ms;
        int due;
    } cases[] = {
        {0, 0}, {199, 0}, {200, 1}, {201, 1}, {399, 1}, {400, 2}, {1000, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("clock " + std::to_string(c.clock_ms));
        GameClockTimer timer{1, 200, 200};  // armed at 0
        EXPECT_EQ(take_due_ticks(timer, c.clock_ms), c.due);
        // What was counted is taken off: the same reading gives no more.
        EXPECT_EQ(take_due_ticks(timer, c.clock_ms), 0);
    }
}

TEST(GameClockTimer, EachPeriodIsCountedOnceAsTheClockAdvances) {
    GameClockTimer timer{1, 200, 200};
    std::vector<int> ticks;
    for (std::uint64_t clock = 192; clock <= 416; clock += 8) ticks.push_back(take_due_ticks(timer, clock));
    int total = 0;
    for (const int t : ticks) total += t;
    EXPECT_EQ(total, 2);
    EXPECT_EQ(ticks[1], 1);   // at 200
    EXPECT_EQ(ticks[26], 1);  // at 400
}

}  // namespace
