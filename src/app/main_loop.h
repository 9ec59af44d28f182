// The main loop: take the pending events as one batch, dispatch them, run
// the frame's rules and, when the frame will be shown, draw and present it;
// paced by the game itself on a desktop, called back by the browser in a
// page; until the window is closed.
#pragma once

#include "app/game.h"
#include "platform/frame_schedule.h"
#include "platform/input.h"

#include <vector>

enum class LoopStep { go_on, quit };

// Close quits; space, or a pad's face button or Start, kicks or restarts;
// a window moved to another display is fitted to it again; pads are opened
// as they arrive and closed as they leave; the timers tick;
// the rest is ignored.
LoopStep dispatch_event(GameState& state, const SDL_Event& event);
// One frame: the events of the timers due by the game's clock posted, the
// batch of events, the rules, and if `shown`, the picture drawn and
// presented. A frame nobody sees costs only its rules.
LoopStep run_frame(GameState& state, std::vector<SDL_Event>& batch, bool shown);
// One whole pass of the desktop's loop with its picture: run_frame, shown;
// it also quits once a pad's Back and Start have been held together for a
// second (a page's frames, run_due_frames, cannot close their tab).
LoopStep loop_once(GameState& state, std::vector<SDL_Event>& batch);
// A browser's frame callback at `now_ms`: the frames due; only the last is
// shown.
LoopStep run_due_frames(GameState& state, FrameSchedule& schedule, std::vector<SDL_Event>& batch, double now_ms);
// Runs until the window is closed: the game's own loop, paced, or in a page
// the browser's frame callbacks (the state then moves to the heap).
void run_main_loop(GameState& state);
