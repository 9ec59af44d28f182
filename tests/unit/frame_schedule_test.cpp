// Which frames a page runs when the browser calls it back: the browser's
// clock is a parameter, so nothing here waits.
#include "platform/frame_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Frames run by each callback, at the given moments of the browser's clock.
std::vector<int> frames_at(const std::vector<double>& callbacks_ms) {
    FrameSchedule schedule;
    std::vector<int> frames;
    for (const double now : callbacks_ms) {
        frames.push_back(take_due_frames(schedule, now));
    }
    return frames;
}

// Callbacks at `per_second` a second through the first second, both ends
// included.
std::vector<double> one_second_at(int per_second) {
    std::vector<double> times;
    for (int i = 0; i <= per_second; ++i) times.push_back(i * 1000.0 / per_second);
    return times;
}

int total(const std::vector<int>& frames) { return std::accumulate(frames.begin(), frames.end(), 0); }

TEST(FrameSchedule, FramesFollowTheClockAt125ASecondWhateverTheDisplayRate) {
    // Over one second of callbacks, the frames due at 0, 8, ..., 1000 ms.
    const struct {
        const char* name;
        int per_second;
        int most_in_one_callback;
    } cases[] = {
        {"60 Hz", 60, 3},
        {"144 Hz", 144, 1},
        {"30 Hz", 30, 5},
        {"every millisecond", 1000, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> frames = frames_at(one_second_at(c.per_second));
        EXPECT_EQ(total(frames), 126);
        EXPECT_LE(*std::max_element(frames.begin(), frames.end()), c.most_in_one_callback);
    }
}

TEST(FrameSchedule, ALateCallbackIsMadeUpButNoCatchingUpAfterAPause) {
    // A callback the browser holds back up to 400 ms, or a slow phone's
    // callbacks 100 ms apart: the frames left behind come in that callback
    // or the next few, so the game keeps its speed. A page hidden for 12 s,
    // or a device too slow for that: a callback runs a few frames at most
    // and the rest is dropped, so the game goes on where it stood, or plays
    // slower.
    const struct {
        const char* name;
        std::vector<double> callbacks_ms;
        std::vector<int> frames;
    } cases[] = {
        {"hidden 12 s", {0, 16, 12016, 12032, 12048}, {1, 2, 5, 2, 2}},
        {"a callback every 100 ms", {0, 100, 200, 300}, {1, 13, 12, 13}},  // every frame due before 308 ms
        {"a callback every 200 ms: behind by more each time", {0, 200, 400, 600, 800}, {1, 13, 13, 13, 5}},
        // A frame runs once the moment lies in the frame before it is due.
        {"a callback before the next frame is due", {0, 4, 7.9, 8, 16.5}, {1, 1, 0, 0, 2}},
        {"exactly five frames late", {0, 40}, {1, 5}},
        {"six frames late", {0, 48, 56}, {1, 6, 1}},
        {"a 60 Hz callback 50 ms late", {0, 16, 33, 83, 100, 117, 133}, {1, 2, 3, 6, 2, 2, 2}},  // 18: every frame due before 141 ms
        {"300 ms late: made up", {0, 300, 316, 332, 348}, {1, 13, 13, 13, 5}},  // every frame due before 356 ms
        {"500 ms late: the rest dropped", {0, 500, 516}, {1, 5, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frames_at(c.callbacks_ms), c.frames);
    }
}

// One callback the browser holds back by 60 to 380 ms (a busy moment, a
// garbage collection on a slow phone): the frames it leaves behind are made
// up over the next callbacks, so the game loses none for good.
TEST(FrameSchedule, ACallbackHeldBackUpTo380MsCostsTheGameNoFrames) {
    for (const double delay_ms : {60.0, 150.0, 250.0, 330.0, 380.0}) {
        SCOPED_TRACE(std::to_string(delay_ms) + " ms late");
        std::vector<double> callbacks = one_second_at(60);
        for (std::size_t i = 3; i < callbacks.size(); ++i) callbacks[i] += delay_ms;
        callbacks.insert(callbacks.end(), {callbacks.back() + 1000.0 / 60, callbacks.back() + 2000.0 / 60});
        // Every frame due before the last callback's moment plus one frame
        // has run.
        const int due_by_the_end = static_cast<int>(std::ceil(callbacks.back() / 8)) + 1;
        EXPECT_EQ(total(frames_at(callbacks)), due_by_the_end);
    }
}

}  // namespace
