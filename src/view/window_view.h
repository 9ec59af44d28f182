// The window view: where each frame is drawn, and how the 490 x 765
// playfield is shown in a window of whatever size a window manager gives it
// (fullscreen, tiling). Each frame is drawn into the window's own surface
// when the window has the playfield's size, and otherwise into an off-window
// canvas that is then shown scaled: up by the largest whole number that fits,
// with sharp pixels, or down to fit, keeping its proportions; centred, on
// black.
#pragma once

#include "shell/game_state.h"

// Where the playfield goes in a window of w x h pixels.
ScreenRect fit_playfield(int window_w, int window_h);

// Points `state.screen` at the surface this frame is drawn into. The
// window's surface is taken again every frame: SDL makes a new one after a
// size change.
void choose_frame_target(GameState& state);

// Shows the drawn frame in the window. A failure is reported on the error
// stream (once until frames show again); the next frame takes the window's
// surface afresh.
void present_frame(GameState& state);
