// The window's size, at start-up and on every display it moves to:
// 490 x 765 wherever that window, with the frame the window manager draws
// around it, fits the usable area of its display (the screen less panels and task bars); elsewhere the largest size
// with the playfield's proportions that fits, centred in that area. The
// window view then shows the playfield shrunk to the smaller window. On a
// display that enlarges everything by s >= 2 (a high-DPI screen at 200 %),
// the window is k times as large, for the largest whole k <= s that fits,
// so it keeps the size of the other windows there and the window view shows
// the playfield at k x k device pixels per game pixel.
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

// The whole number of device pixels per game pixel for a window on a display
// with scale `display_scale`, in a room of room_w x room_h pixels (usable
// area less frame): the largest k <= display_scale for which 490 k x 765 k
// fits; 1 below a scale of 2, and where no larger one fits.
int window_scale(int room_w, int room_h, double display_scale);

// Where the window's own area goes on the screen (frame excluded), or
// nothing when 490 x 765 fits `usable` as it is and the display's scale is
// below 2 (or no larger window fits).
std::optional<SDL_Rect> fit_window(const SDL_Rect& usable, const FrameSizes& frame, double display_scale = 1.0);

// Measures the frame of a window already shown and the usable area of its
// display, and sizes the window as fit_window says for the display's scale
// (490 x 765 where that fits as it is), centred in that area; at start-up,
// and again whenever the window moves to another display. A window that
// has that size already stays where it is, and one made fullscreen or
// maximised, or whose display's area cannot be read, is left alone.
void fit_window_to_screen(SDL_Window& window, double display_scale);
