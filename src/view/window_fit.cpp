#include "view/window_fit.h"

#include "rules/playfield.h"
#include "view/presenter.h"

#include <algorithm>
#include <cmath>

int window_scale(int room_w, int room_h, double display_scale) {
    if (!(display_scale >= 2.0)) return 1;  // below 2, or not a number
    // 16 times the playfield is taller than any screen made.
    int k = static_cast<int>(std::floor(std::min(display_scale, 16.0)));
    while (k > 1 && (kPlayfieldWidth * k > room_w || kPlayfieldHeight * k > room_h)) --k;
    return k;
}

namespace {

// A window's own area of w x h centred in the room the usable area leaves
// inside the frame.
SDL_Rect centred_window(const SDL_Rect& usable, const FrameSizes& frame, int w, int h) {
    const int room_w = usable.w - frame.left - frame.right;
    const int room_h = usable.h - frame.top - frame.bottom;
    return SDL_Rect{usable.x + frame.left + (room_w - w) / 2, usable.y + frame.top + (room_h - h) / 2, w, h};
}

}  // namespace

std::optional<SDL_Rect> fit_window(const SDL_Rect& usable, const FrameSizes& frame, double display_scale) {
    const int room_w = usable.w - frame.left - frame.right;
    const int room_h = usable.h - frame.top - frame.bottom;
    const int k = window_scale(room_w, room_h, display_scale);
    // Centred as the window was opened at 490 x 765.
    if (k > 1) return centred_window(usable, frame, kPlayfieldWidth * k, kPlayfieldHeight * k);
    if (room_w >= kPlayfieldWidth && room_h >= kPlayfieldHeight) return std::nullopt;
    // No room at all: nothing better than the window as it is.
    if (room_w <= 0 || room_h <= 0) return std::nullopt;
    // The room is smaller than the playfield: the window takes the place the
    // window view would give the shrunk playfield in a window of that size.
    const ScreenRect area = fit_playfield(room_w, room_h);
    return SDL_Rect{usable.x + frame.left + area.x, usable.y + frame.top + area.y, std::max(area.w, 1),
                    std::max(area.h, 1)};
}

void fit_window_to_screen(SDL_Window& window, double display_scale) {
    // A window made fullscreen or maximised has the size it was given.
    if ((SDL_GetWindowFlags(&window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) != 0) return;
    // The frame is known once the window manager has framed the window; its
    // news arrives as events.
    SDL_PumpEvents();
    FrameSizes frame;
    if (SDL_GetWindowBordersSize(&window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0)
        frame = FrameSizes{};  // a driver that cannot tell (Wayland: tiling or client-side frames)
    const int display = SDL_GetWindowDisplayIndex(&window);
    SDL_Rect usable{};
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    // Where 490 x 765 fits as it is, that, centred as the window opens.
    const SDL_Rect area =
        fit_window(usable, frame, display_scale).value_or(centred_window(usable, frame, kPlayfieldWidth, kPlayfieldHeight));
    int w = 0, h = 0;
    SDL_GetWindowSize(&window, &w, &h);
    // A window of the right size stays where the player put it.
    if (w == area.w && h == area.h) return;
    SDL_SetWindowSize(&window, area.w, area.h);
    SDL_SetWindowPosition(&window, area.x, area.y);
}
