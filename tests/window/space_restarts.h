// Whether the space bar restarts a run, seen from outside the game by what
// lasts rather than by catching the 0.7 s a run left alone is in play: the
// space bar is pressed again and again, so each run goes on while presses
// come (a press in play kicks the shark, one on the game-over screen starts
// the next run). Restarted, the window shows a run in play, or a game-over
// screen whose score texts differ from the first one's (a kicked run lasts
// past a score of 1). A game that ignores the space bar shows the same
// game-over screen however long the presses go on.
#pragma once

#include "support/xwindow.h"

#include <X11/keysym.h>

#include <chrono>
#include <thread>

// Rows above the coral floor, which moves in both states.
inline bool differs_above_floor(const Screenshot& a, const Screenshot& b, int floor_top = 655) {
    if (a.w != b.w || a.h != b.h) return true;
    for (int y = 0; y < floor_top && y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            if (a.at(x, y) != b.at(x, y)) return true;
    return false;
}

// `window` shows the game-over screen when this is called; `shows_game_over`
// tells it from a screenshot.
template <typename ShowsGameOver>
bool space_restarts_the_run(XClient& x, XWindow window, ShowsGameOver shows_game_over,
                            std::chrono::milliseconds timeout) {
    const Screenshot first = x.grab(window);
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        x.tap_key(window, XK_space);
        const Screenshot now = x.grab(window);
        if (!shows_game_over(now) || differs_above_floor(first, now)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    return false;
}
