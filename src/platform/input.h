// What the player's events mean to the game: the window closed, or the one
// press (space, or a pad's face button or Start).
#pragma once

#include <SDL.h>

#include <vector>

// Every event pending at this moment; later arrivals wait for the next frame.
void take_events(std::vector<SDL_Event>& batch);

bool is_window_close(const SDL_Event& event);
// Space going down (a held key's auto-repeat is not a new press), or a
// pad's press.
bool is_press(const SDL_Event& event);
