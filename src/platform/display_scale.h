// How much the display enlarges what programs show on it.
#pragma once

#include <SDL.h>

#include <functional>

// 1 for not at all: on Windows, the DPI of the window's monitor over 96; on
// an X11 desktop, Xft.dpi over 96 where it is set. Elsewhere 1: a page fits
// itself, and a Wayland compositor scales the window by itself.
double display_scale(SDL_Window& window);
// How the game reads a display's scale: display_scale; a test may give
// scales of its own.
using DisplayScaleReader = std::function<double(SDL_Window& window)>;
