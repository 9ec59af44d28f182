// Game controllers: which of their buttons are the game's one press, and the
// pads open now. SDL sends a pad's buttons only while the game holds it open,
// so each pad is opened when SDL announces it (SDL announces the pads already
// attached when it starts, and each one plugged in later) and closed when it
// is pulled out.
#pragma once

#include "platform/sdl_handles.h"

#include <map>

// The pads open now, by SDL's joystick instance id.
using OpenControllers = std::map<SDL_JoystickID, GameControllerPtr>;

// A face button (A, B, X or Y) or Start going down: the same as a press of
// the space bar. SDL sends one such event per press, however long it is held.
bool is_controller_press(const SDL_Event& event);

// A pad arriving or leaving.
bool is_controller_change(const SDL_Event& event);

// Opens the pad an arrival names and closes the one a departure names. A pad
// already open stays open once; one SDL cannot open is left alone.
void track_controller(OpenControllers& controllers, const SDL_Event& event);

