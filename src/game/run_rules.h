// The rules of a run: what one frame changes in the game, what a press of
// space does, and how a run starts again. They never draw: a frame's picture
// is made afterwards from what they leave (frame_picture.h), and only when
// it will be shown.
#pragma once

#include "shell/game_state.h"

// What one frame's rules leave for its picture: the screen it belongs to
// and the values it shows that the rules have already moved past.
struct FrameOutcome {
    bool in_play = true;     // a frame of the run, also the one in which it ends
    double score_shown = 0;  // the score before this frame's increase
    int floor_x = 0;         // where the floor is drawn, before it wraps
};

// One frame's rules: in play the shark, the collision test, the hooks, the
// monsters and the score; on game over the high score; in both the floor.
FrameOutcome run_frame_rules(GameState& state);
// One press of the space bar: flap in play, then restart on game over.
void press_space(GameState& state);
void restart_run(GameState& state);
