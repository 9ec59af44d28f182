// The connection to the display: there at start, and told apart from a player's close when it
// goes away (the X server or the Wayland compositor ended).
#pragma once

#include <SDL.h>

#include <string>

// Why there is no display to open the window on, in words for the player,
// or empty where there is one: SDL's video came up on a driver without a
// screen (offscreen, dummy) that SDL_VIDEODRIVER did not ask for. SDL falls
// back on one where no display is reachable (over SSH, from a service, in a
// container), and the game would run unseen.
std::string missing_display();

// On X11, where losing the connection ends the process inside Xlib with
// lines of its own: one line of the game's instead, and status 1. Called
// once SDL's video is up; elsewhere it does nothing.
void report_lost_x_connection();

// Why the display went away, or empty while it is there. SDL sends the same
// quit event when a Wayland compositor goes as when the player asks the
// game to end; this tells them apart.
std::string lost_display_reason(SDL_Window& window);
