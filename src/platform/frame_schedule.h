// The frames a page runs when the browser calls it back: those due by the
// clock at the game's 125 frames a second, never more than a few at once.
// A frame runs as soon as the callback's moment lies before its due time,
// so the picture of that moment can be drawn between the frame before it
// and the frame itself (view/between_frames.h); a callback exactly at a
// frame's due time shows that frame whole.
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

// How many frames are due at `now_ms` (the browser's timestamp of the
// callback): those due before `now_ms` plus one frame. They are taken off
// the schedule.
int take_due_frames(FrameSchedule& schedule, double now_ms);

// How far the moment `now_ms` lies from the frame before the last frame
// taken to the last: 1 at that frame's due time, less before it; within 0
// and 1 whatever the clock did.
double shown_fraction(const FrameSchedule& schedule, double now_ms);
