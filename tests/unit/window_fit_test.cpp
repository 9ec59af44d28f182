// The window's size and place at start-up, from the usable area of the
// display and the window manager's frame.
#include "view/window_fit.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowFit, ShrinksToTheLargestPlayfieldShapeThatFitsWithItsFrameCentred) {
    const FrameSizes openbox{20, 1, 1, 1};  // title bar above, a pixel around
    const FrameSizes windows{31, 8, 8, 8};
    const FrameSizes none{};
    const struct {
        const char* desktop;
        SDL_Rect usable;
        FrameSizes frame;
        bool fits_as_is;
        SDL_Rect window;
    } cases[] = {
        {"1920 x 1080, 40-pixel panel", {0, 0, 1920, 1040}, openbox, true, {}},
        {"Windows 1920 x 1080 at 150 %, in real pixels", {0, 0, 1920, 1032}, windows, true, {}},
        {"exactly room for window and frame", {0, 0, 492, 786}, openbox, true, {}},
        {"a row short", {0, 0, 492, 785}, openbox, false, {1, 20, 489, 764}},
        {"1366 x 768, 40-pixel panel", {0, 0, 1366, 728}, openbox, false, {456, 20, 453, 707}},
        {"Windows 1366 x 768, task bar", {0, 0, 1366, 728}, windows, false, {462, 31, 441, 689}},
        {"panel on top, no frame", {0, 30, 1366, 738}, none, false, {446, 30, 473, 738}},
        {"second display, right of the first", {1920, 0, 1024, 600}, none, false, {2240, 0, 384, 600}},
        {"narrow: the width decides", {100, 0, 400, 900}, none, false, {100, 138, 400, 624}},
        {"a frame taller than the screen", {0, 0, 10, 10}, openbox, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desktop);
        const std::optional<SDL_Rect> fitted = fit_window(c.usable, c.frame);
        ASSERT_EQ(fitted.has_value(), !c.fits_as_is);
        if (!fitted) continue;
        EXPECT_EQ(fitted->x, c.window.x);
        EXPECT_EQ(fitted->y, c.window.y);
        EXPECT_EQ(fitted->w, c.window.w);
        EXPECT_EQ(fitted->h, c.window.h);
    }
}

}  // namespace
