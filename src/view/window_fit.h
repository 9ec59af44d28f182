// The window's size at start-up: 490 x 765 wherever that window, with the
// frame the window manager draws around it, fits the usable area of its
// display (the screen less panels and task bars); elsewhere the largest size
// with the playfield's proportions that fits, centred in that area. The
// window view then shows the playfield shrunk to the smaller window.
#pragma once

#include <SDL.h>

#include <optional>

// The frame around a window's own area, in pixels on each side.
struct FrameSizes {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// Where the window's own area goes on the screen (frame excluded), or
// nothing when 490 x 765 fits `usable` as it is.
std::optional<SDL_Rect> fit_window(const SDL_Rect& usable, const FrameSizes& frame);

// Measures the frame of a window already shown and the usable area of its
// display, and makes the window smaller where fit_window says so. Where
// either cannot be read, the window stays as it is.
void fit_window_to_screen(SDL_Window& window);
