// The rules' rectangles meet SDL's pictures: boxes the size of a picture,
// and the one way a picture is put on the draw target.
#pragma once

#include "rules/world.h"

#include <SDL.h>

Size size_of(const SDL_Surface& image);
ScreenRect rect_from_centre(const SDL_Surface& image, double cx, double cy);
ScreenRect rect_from_midtop(const SDL_Surface& image, double cx, double top);
ScreenRect rect_from_midbottom(const SDL_Surface& image, double cx, double bottom);

// Draws the image's top-left corner at the rectangle's top-left corner,
// clipped to the target.
void draw_at(SDL_Surface& target, SDL_Surface& image, const ScreenRect& at);
void draw_at(SDL_Surface& target, SDL_Surface& image, int x, int y);
