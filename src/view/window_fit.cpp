#include "view/window_fit.h"

#include "view/window_view.h"

#include <algorithm>

std::optional<SDL_Rect> fit_window(const SDL_Rect& usable, const FrameSizes& frame) {
    const int room_w = usable.w - frame.left - frame.right;
    const int room_h = usable.h - frame.top - frame.bottom;
    if (room_w >= kWindowWidth && room_h >= kWindowHeight) return std::nullopt;
    // No room at all: nothing better than the window as it is.
    if (room_w <= 0 || room_h <= 0) return std::nullopt;
    // The room is smaller than the playfield: the window takes the place the
    // window view would give the shrunk playfield in a window of that size.
    const ScreenRect area = fit_playfield(room_w, room_h);
    return SDL_Rect{usable.x + frame.left + area.x, usable.y + frame.top + area.y, std::max(area.w, 1),
                    std::max(area.h, 1)};
}

void fit_window_to_screen(SDL_Window& window) {
    // The frame is known once the window manager has framed the window; its
    // news arrives as events.
    SDL_PumpEvents();
    FrameSizes frame;
    if (SDL_GetWindowBordersSize(&window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0)
        frame = FrameSizes{};  // a driver that cannot tell (Wayland: tiling or client-side frames)
    const int display = SDL_GetWindowDisplayIndex(&window);
    SDL_Rect usable{};
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    const std::optional<SDL_Rect> area = fit_window(usable, frame);
    if (!area) return;
    SDL_SetWindowSize(&window, area->w, area->h);
    SDL_SetWindowPosition(&window, area->x, area->y);
}
