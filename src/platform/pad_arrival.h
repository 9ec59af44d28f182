// A pad's buttons as it arrives.
#pragma once

#include <SDL.h>

// Whether a button of a pad SDL has just opened is down. SDL on a desktop
// reads a pad as it opens it; in a page it keeps the buttons a pad arrives
// with to itself and reports only their later changes (a browser announces
// a pad by the press that woke it), so there the browser's own reading of
// the pad of that name is asked.
bool joystick_button_down_on_arrival(SDL_Joystick& joystick, int button);
