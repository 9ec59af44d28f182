#include "platform/frame_schedule.h"

#include "rules/tuning.h"

#include <cmath>

int take_due_frames(FrameSchedule& schedule, double now_ms) {
    if (!schedule.started) {
        schedule.started = true;
        schedule.next_due_ms = now_ms;
    }
    // A clock gone back by more than a backlog (another timeline): the
    // game goes on from now instead of standing still until the clock is
    // back where it was.
    if (schedule.next_due_ms - now_ms > kLongestBacklogMs + kFramePeriodMs) schedule.next_due_ms = now_ms;
    // Frames due before the end of the frame that holds `now_ms`.
    const double horizon_ms = now_ms + kFramePeriodMs;
    if (!(horizon_ms > schedule.next_due_ms)) return 0;  // a clock that went back included
    const double behind = std::ceil((horizon_ms - schedule.next_due_ms) / kFramePeriodMs);
    if (now_ms - schedule.next_due_ms > kLongestBacklogMs) {
        // The rest is dropped, not made up later: the last frame run is due now.
        schedule.next_due_ms = now_ms + kFramePeriodMs;
        return behind < kMostFramesAfterAPause ? static_cast<int>(behind) : kMostFramesAfterAPause;
    }
    const int due = behind < kMostFramesPerCallback ? static_cast<int>(behind) : kMostFramesPerCallback;
    schedule.next_due_ms += due * kFramePeriodMs;
    return due;
}

double shown_fraction(const FrameSchedule& schedule, double now_ms) {
    const double last_due_ms = schedule.next_due_ms - kFramePeriodMs;
    const double fraction = 1 - (last_due_ms - now_ms) / kFramePeriodMs;
    if (!(fraction > 0)) return 0;  // NaN too
    return fraction < 1 ? fraction : 1;
}
