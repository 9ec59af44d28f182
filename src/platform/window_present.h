// Putting the window's surface on the screen.
#pragma once

#include <SDL.h>

// As SDL_UpdateWindowSurface does; false (SDL's error set) when it cannot.
// In a page the surface's pixels go to the canvas straight from the game's
// memory, made opaque first (the fourth byte of each pixel is alpha there),
// instead of through SDL's present, which copies and fixes them up in
// JavaScript.
bool present_window_surface(SDL_Window& window, SDL_Surface& surface);
