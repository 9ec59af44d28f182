// Pads: which of their buttons are the game's one press, and the pads open
// now. SDL sends a pad's buttons only while the game holds it open, so each
// pad is opened when SDL announces it (SDL announces the pads already
// attached when it starts, and each one plugged in later) and closed when it
// is pulled out. A pad SDL has a mapping for is a game controller, in the
// Xbox layout; any other joystick (a generic pad, an arcade stick's encoder)
// is opened as a joystick, and every one of its buttons is a press.
#pragma once

#include "platform/sdl_handles.h"

#include <map>
#include <optional>
#include <set>

struct OpenPad {
    GameControllerPtr controller;  // a pad SDL has a mapping for
    JoystickPtr joystick;          // or else the joystick itself
    // Press buttons that were down when the pad arrived, counted then as
    // one press, and SDL's clock then: an event of one of them going down
    // from before that moment is the state the pad arrived with (some SDL
    // drivers send it as events as they open a pad), not a new press.
    std::set<int> counted_on_arrival;
    Uint32 opened_at_ms = 0;
    // A game controller's Back and Start, from its events, and SDL's clock
    // when both were last down together.
    bool back_down = false;
    bool start_down = false;
    std::optional<Uint32> back_and_start_since_ms;
};

// The pads open now, by SDL's joystick instance id.
using OpenControllers = std::map<SDL_JoystickID, OpenPad>;

// A pad arriving or leaving, or one of its buttons going down or up.
bool is_controller_event(const SDL_Event& event);

// Takes a pad's event: opens the pad an arrival names and closes the one a
// departure names (a pad already open stays open once; one SDL cannot open
// is left alone). Returns whether the event is the game's press: a face button (A, B, X or Y) or Start of a game
// controller going down, any button of another joystick going down (a game
// controller's buttons also come as a joystick's, which are not counted
// again), or a pad arriving with such a button down already (a browser
// announces a pad by the press that woke it). SDL sends one event per
// press, however long it is held.
bool take_pad_event_as_press(OpenControllers& controllers, const SDL_Event& event);

// Holding Back and Start together this long on one game controller ends the
// game: a handheld has no window to close, and often only a pad. A short
// Start is still a press.
constexpr Uint32 kQuitHoldMs = 1000;

// True once Back and Start have been down together on one open game
// controller for kQuitHoldMs by SDL's clock `now_ms`.
bool back_and_start_held(const OpenControllers& controllers, Uint32 now_ms);
