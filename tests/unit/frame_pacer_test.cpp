// The frame budget left at a given moment; the clock is a parameter, so
// nothing here sleeps.
#include "shell/platform.h"

#include <gtest/gtest.h>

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

}  // namespace
