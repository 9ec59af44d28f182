// The frames a page runs when the browser calls it back: those due by the
// clock at the game's 125 frames a second, never more than a few at once.
#pragma once

// How far behind the clock the frames may fall and still be made up over
// the next callbacks, so that a callback the browser holds back now and
// then (the canvas committed to the compositor, optimised code thrown
// away: up to about 340 ms at 10x CPU throttling) costs the game no speed.
// Further behind (a page shown again after a while, a device far too
// slow), what is left is dropped: the game goes on where it stood instead
// of catching up on the time it was hidden.
constexpr double kLongestBacklogMs = 400;
// The most frames one callback runs while the frames are within that
// backlog: a slow phone whose callbacks come 100 ms apart keeps the game's
// speed, and a longer hold-up is made up over the next few callbacks (the
// frames before the shown one run the rules only, about a millisecond each
// at 10x CPU throttling).
constexpr int kMostFramesPerCallback = 13;
// The most frames a callback runs when the rest is dropped: the game goes
// on from where it stood in a small step, not a jump.
constexpr int kMostFramesAfterAPause = 5;

struct FrameSchedule {
    bool started = false;
    double next_due_ms = 0;  // by the browser's clock
};

// How many frames are due at `now_ms`; they are taken off the schedule.
int take_due_frames(FrameSchedule& schedule, double now_ms);
