// The frame budget left at a given moment; the clock is a parameter, so
// nothing here sleeps.
#include "platform/frame_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

TEST(FramePacer, TimeLeftCountsFromTheEndOfThePreviousWait) {
    const PacerClock::time_point last_end = PacerClock::time_point{} + milliseconds(1000);
    const struct {
        const char* name;
        PacerClock::duration since_last_end;
        PacerClock::duration left;
    } cases[] = {
        {"at once", nanoseconds(0), milliseconds(8)},
        {"a nanosecond later", nanoseconds(1), milliseconds(8) - nanoseconds(1)},
        {"half way", microseconds(3500), microseconds(4500)},
        {"a nanosecond short of the budget", milliseconds(8) - nanoseconds(1), nanoseconds(1)},
        {"exactly the budget", milliseconds(8), nanoseconds(0)},
        {"a slow frame", milliseconds(8) + nanoseconds(1), nanoseconds(0)},
        {"a very slow frame", milliseconds(250), nanoseconds(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FramePacer pacer{last_end};
        EXPECT_EQ(frame_time_left(pacer, last_end + c.since_last_end), c.left);
    }
}

TEST(FramePacer, WaitEndsAreKeptInWholeMilliseconds) {
    // A wake-up late by a fraction of a millisecond leaves the next frame its
    // full budget counted from the whole millisecond, not from the fraction.
    const PacerClock::time_point base = PacerClock::time_point{} + milliseconds(1000);
    const struct {
        PacerClock::duration wait_end;
        PacerClock::duration next_check;
        PacerClock::duration left;
    } cases[] = {
        {microseconds(8900), microseconds(9000), milliseconds(7)},
        {milliseconds(8), milliseconds(8), milliseconds(8)},
        {microseconds(8001), microseconds(15999), microseconds(1)},
        {microseconds(8999), milliseconds(16), nanoseconds(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "wait ended at +" << c.wait_end.count() << " ns");
        FramePacer pacer{base};
        record_wait_end(pacer, base + c.wait_end);
        EXPECT_EQ(frame_time_left(pacer, base + c.next_check), c.left);
    }
}

TEST(FramePacer, EarlyWakeUpsAreSleptOutSoNoFrameIsShort) {
    // The clock moves only when the pacer sleeps or the game works. A sleep
    // wakes `early` before its time (as under Wine), but never before half
    // of its span has passed.
    const struct {
        const char* name;
        PacerClock::duration early, work;
        std::size_t least_sleeps, most_sleeps;
    } cases[] = {
        {"exact sleeps", nanoseconds(0), milliseconds(2), 1, 1},
        {"woken a millisecond early", milliseconds(1), milliseconds(2), 2, 64},
        {"woken 0.9 ms early after a short frame", microseconds(900), microseconds(300), 2, 64},
        {"a frame over budget does not sleep", milliseconds(1), milliseconds(9), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PacerClock::time_point start = PacerClock::time_point{} + milliseconds(1000);
        PacerClock::time_point clock = start;
        std::size_t sleeps = 0;
        const auto now = [&] { return clock; };
        const auto sleep = [&](PacerClock::time_point until) {
            const PacerClock::duration span = until - clock;
            ++sleeps;
            clock += span - std::min(c.early, span / 2);
        };
        FramePacer pacer{start};
        for (int frame = 0; frame < 100; ++frame) {
            const PacerClock::time_point previous_end = pacer.last_frame_end;
            clock += c.work;
            sleeps = 0;
            wait_out_frame(pacer, now, sleep);
            ASSERT_GE(clock - previous_end, milliseconds(8)) << "frame " << frame;
            ASSERT_GE(sleeps, c.least_sleeps) << "frame " << frame;
            ASSERT_LE(sleeps, c.most_sleeps) << "frame " << frame;
        }
        // When the work fits, exactly 125 frames a second: none short, none long.
        if (c.work < milliseconds(8)) {
            EXPECT_EQ(pacer.last_frame_end - start, milliseconds(800));
        }
    }
}

}  // namespace
