#include "shell/window_fit.h"

#include "shell/game_state.h"

#include <algorithm>

namespace {

// length * numerator / denominator to the nearest whole pixel, halves up.
int scaled(int length, int numerator, int denominator) {
    return static_cast<int>((static_cast<long long>(length) * numerator * 2 + denominator) / (2LL * denominator));
}

}  // namespace

std::optional<SDL_Rect> fit_window(const SDL_Rect& usable, const FrameSizes& frame) {
    const int room_w = usable.w - frame.left - frame.right;
    const int room_h = usable.h - frame.top - frame.bottom;
    if (room_w >= kWindowWidth && room_h >= kWindowHeight) return std::nullopt;
    // No room at all: nothing better than the window as it is.
    if (room_w <= 0 || room_h <= 0) return std::nullopt;
    SDL_Rect area{0, 0, 0, 0};
    if (static_cast<long long>(room_w) * kWindowHeight >= static_cast<long long>(room_h) * kWindowWidth) {
        // Wider than the playfield's proportions: the height decides. The
        // width rounded to the nearest pixel still fits, as the room's width
        // is a whole number at least as large.
        area.h = room_h;
        area.w = scaled(room_h, kWindowWidth, kWindowHeight);
    } else {
        area.w = room_w;
        area.h = scaled(room_w, kWindowHeight, kWindowWidth);
    }
    area.w = std::max(area.w, 1);
    area.h = std::max(area.h, 1);
    area.x = usable.x + frame.left + (room_w - area.w) / 2;
    area.y = usable.y + frame.top + (room_h - area.h) / 2;
    return area;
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
