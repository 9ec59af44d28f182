// What the player's events mean to the game: the window closed or moved to
// another display, or the one press on the keyboard (a pad's are in
// controllers.h).
#pragma once

#include <SDL.h>

#include <vector>

// Every event pending at this moment; later arrivals wait for the next frame.
void take_events(std::vector<SDL_Event>& batch);

bool is_window_close(const SDL_Event& event);
// The window now on another display (the player dragged it there, or its
// display went away).
bool is_display_change(const SDL_Event& event);
// Space going down (a held key's auto-repeat is not a new press).
bool is_space_press(const SDL_Event& event);
