// Where each frame is drawn and how it reaches a window of any size.
#include "view/presenter.h"

#include "platform/failure_lines.h"
#include "platform/window_present.h"
#include "rules/playfield.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

// Round to the nearest whole pixel, halves up.
int scaled(int length, int numerator, int denominator) {
    // Doubling both sides keeps the added half whole: 245 * 765 / 490 is 382.5, computed as 375340
    // / 980, giving 383. The long long keeps the product from overflowing int.
    return static_cast<int>((static_cast<long long>(length) * numerator * 2 + denominator) / (2LL * denominator));
}

// Made on first need and then reused, since its size is fixed; later calls ignore picture_format.
SDL_Surface& off_window_canvas(Presenter& presenter, Uint32 picture_format) {
    if (!presenter.scene_canvas) {
        presenter.scene_canvas.reset(
            SDL_CreateRGBSurfaceWithFormat(0, kPlayfieldWidth, kPlayfieldHeight, 32, picture_format));
        if (!presenter.scene_canvas)
            throw std::runtime_error(sdl_failure("cannot make the playfield"));
    }
    return *presenter.scene_canvas;
}

// Black around the playfield: the strips of the window it leaves uncovered.
void fill_margins(SDL_Surface& window, const ScreenRect& field) {
    const Uint32 black = SDL_MapRGB(window.format, 0, 0, 0);
    // Top and bottom strips span the window and the side strips just the field's height, so none
    // overlap. A 1000 x 800 window has the field at 255, 17 and strips of 17, 18, 255 and 255
    // pixels.
    const SDL_Rect margins[] = {
        {0, 0, window.w, field.y},
        {0, field.y + field.h, window.w, window.h - field.y - field.h},
        {0, field.y, field.x, field.h},
        {field.x + field.w, field.y, window.w - field.x - field.w, field.h},
    };
    for (const SDL_Rect& margin : margins)
        if (margin.w > 0 && margin.h > 0) SDL_FillRect(&window, &margin, black);
}

bool show_scaled(SDL_Surface& canvas, SDL_Surface& window) {
    const ScreenRect field = fit_playfield(window.w, window.h);
    fill_margins(window, field);
    // With no area to draw into, the black window counts as shown, so no failure is reported.
    if (field.w <= 0 || field.h <= 0) return true;
    SDL_Rect to{field.x, field.y, field.w, field.h};
    // Shrinking smooths, so thin lines do not vanish; growing by whole
    // numbers repeats pixels, so they stay sharp.
    const bool shrinking = field.w < kPlayfieldWidth;
    // SDL's linear stretch takes only 32-bit surfaces of one format; other pairs go through
    // SDL_BlitScaled, which converts.
    if (shrinking && canvas.format->format == window.format->format && canvas.format->BytesPerPixel == 4)
        return SDL_SoftStretchLinear(&canvas, nullptr, &window, &to) == 0;
    return SDL_BlitScaled(&canvas, nullptr, &window, &to) == 0;
}

}  // namespace

ScreenRect fit_playfield(int window_w, int window_h) {
    ScreenRect field;
    if (window_w >= kPlayfieldWidth && window_h >= kPlayfieldHeight) {
        // The tighter side sets the scale: 1000 x 1600 allows 2 both ways, giving 980 x 1530 at
        // 10, 35.
        const int scale = std::min(window_w / kPlayfieldWidth, window_h / kPlayfieldHeight);
        field.w = kPlayfieldWidth * scale;
        field.h = kPlayfieldHeight * scale;
    } else if (static_cast<long long>(window_w) * kPlayfieldHeight < static_cast<long long>(window_h) * kPlayfieldWidth) {
        // Narrower than the playfield's proportions: the width decides.
        field.w = std::max(window_w, 0);
        field.h = scaled(field.w, kPlayfieldHeight, kPlayfieldWidth);
    } else {
        // The height decides: 800 x 600 gives a field 384 wide, at x 208.
        field.h = std::max(window_h, 0);
        field.w = scaled(field.h, kPlayfieldWidth, kPlayfieldHeight);
    }
    field.x = (window_w - field.w) / 2;
    field.y = (window_h - field.h) / 2;
    return field;
}

void choose_frame_target(Presenter& presenter, SDL_Window& window, Uint32 picture_format) {
    presenter.window_surface = SDL_GetWindowSurface(&window);
    SDL_Surface* const surface = presenter.window_surface;
    // Without a window surface the frame still gets a canvas, so drawing can go on and
    // present_frame reports the failure.
    const bool one_to_one = surface != nullptr && surface->w == kPlayfieldWidth && surface->h == kPlayfieldHeight;
    presenter.draw_target = one_to_one ? surface : &off_window_canvas(presenter, picture_format);
}

// Relies on choose_frame_target having set both surfaces for this frame. A frame drawn straight
// into the window's surface skips the scaling.
void present_frame(Presenter& presenter, SDL_Window& window) {
    bool shown = presenter.window_surface != nullptr;
    if (shown && presenter.draw_target != presenter.window_surface)
        shown = show_scaled(*presenter.draw_target, *presenter.window_surface);
    if (shown) shown = present_window_surface(window, *presenter.window_surface);
    // Only the first failure in a row prints; a frame that shows clears the flag, so a later
    // failure is reported again.
    if (!shown && !presenter.present_failing)
        std::fprintf(stderr, "%s\n", sdl_failure("cannot show the frame").c_str());
    presenter.present_failing = !shown;
}
