#include "platform/frame_schedule.h"

#include "rules/tuning.h"

#include <cmath>

int take_due_frames(FrameSchedule& schedule, double now_ms) {
    if (!schedule.started) {
        schedule.started = true;
        schedule.next_due_ms = now_ms;
    }
    if (now_ms < schedule.next_due_ms) return 0;
    const double behind = std::floor((now_ms - schedule.next_due_ms) / kFramePeriodMs) + 1;
    if (now_ms - schedule.next_due_ms > kLongestBacklogMs) {
        schedule.next_due_ms = now_ms + kFramePeriodMs;  // the rest is dropped, not made up later
        return behind < kMostFramesAfterAPause ? static_cast<int>(behind) : kMostFramesAfterAPause;
    }
    const int due = behind < kMostFramesPerCallback ? static_cast<int>(behind) : kMostFramesPerCallback;
    schedule.next_due_ms += due * kFramePeriodMs;
    return due;
}
