// Pixel transforms the game needs and SDL2 itself does not offer: pixel-art
// doubling, mirroring, flipping and smooth turning. The same on every
// platform.
#pragma once

#include "platform/sdl_handles.h"

// Doubles an image by the Scale2x pixel-art rule, comparing whole pixel
// values (alpha included); a missing neighbour at the border is the pixel
// itself. Keeps format, palette, colour key and blend mode.
SurfacePtr scale2x(const SDL_Surface& src);
// Column x goes to column w - 1 - x.
SurfacePtr mirror_left_right(const SDL_Surface& src);
// Row y goes to row h - 1 - y.
SurfacePtr flip_top_bottom(const SDL_Surface& src);
// Smooth turn by degrees (positive is counter-clockwise on screen) at unit
// scale, into a new alpha image just large enough to hold the turned picture.
SurfacePtr rotate_smooth(SDL_Surface& src, double degrees);
