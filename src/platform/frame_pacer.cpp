#include "platform/frame_pacer.h"

#include <thread>

FramePacer make_frame_pacer() {
    FramePacer pacer;
    record_wait_end(pacer, PacerClock::now());
    return pacer;
}

PacerClock::time_point frame_deadline(const FramePacer& pacer) {
    return pacer.last_frame_end + std::chrono::milliseconds(kFramePeriodMs);
}

PacerClock::duration frame_time_left(const FramePacer& pacer, PacerClock::time_point now) {
    const auto deadline = frame_deadline(pacer);
    return now < deadline ? deadline - now : PacerClock::duration::zero();
}

void record_wait_end(FramePacer& pacer, PacerClock::time_point end) {
    pacer.last_frame_end = std::chrono::floor<std::chrono::milliseconds>(end);
}

void pace_frame(FramePacer& pacer) {
    // The system's own sleep, which may wake a little early or late: the pacer
    // reads the clock again.
    wait_out_frame(
        pacer, [] { return PacerClock::now(); },
        [](PacerClock::time_point deadline) { std::this_thread::sleep_until(deadline); });
}
