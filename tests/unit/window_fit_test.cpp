// The window's size and place at start-up, from the usable area of the
// display and the window manager's frame.
#include "view/window_fit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A rectangle comes back when the 490 x 765 window and its frame exceed the usable area. A row
// short: 785 - 20 - 1 leaves 764 rows, so the width is 490 * 764 / 765 = 489.4, rounded to 489.
TEST(WindowFit, ShrinksToTheLargestPlayfieldShapeThatFitsWithItsFrameCentred) {
    const FrameSizes openbox{20, 1, 1, 1};  // title bar above, a pixel around
    const FrameSizes windows{31, 8, 8, 8};
    const FrameSizes none{};
    // In the last case the frame leaves 8 x -11 pixels; no rectangle is expected then, rather than
    // one of negative size.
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
        // This has to stop the test on a mismatch, because the lines below read the rectangle.
        ASSERT_EQ(fitted.has_value(), !c.fits_as_is);
        if (!fitted) continue;
        // The corner is the playfield's, inside the frame, in desktop coordinates. With openbox on
        // 1366 x 728 the room is 1364 wide: x = 1 + (1364 - 453) / 2 = 456, y = 20. A second
        // display adds its own offset: 1920 + (1024 - 384) / 2 = 2240.
        EXPECT_EQ(fitted->x, c.window.x);
        EXPECT_EQ(fitted->y, c.window.y);
        EXPECT_EQ(fitted->w, c.window.w);
        EXPECT_EQ(fitted->h, c.window.h);
    }
}

// On a scaled display the window is the largest whole multiple of the
// playfield, up to the scale, that fits with its frame; centred.
TEST(WindowFit, OnAScaledDisplayTheWindowIsTheLargestWholeMultipleThatFits) {
    const FrameSizes openbox{20, 1, 1, 1};
    const FrameSizes wine_at_200{54, 3, 3, 3};  // Wine draws its title bar twice as tall
    const FrameSizes none{};
    const struct {
        const char* desktop;
        double scale;
        SDL_Rect usable;
        FrameSizes frame;
        int k;
        SDL_Rect window;  // when k is 1: where fit_window puts a shrunk window, w 0 for as it is
    } cases[] = {
        {"2560 x 1600 at 200 %", 2.0, {0, 0, 2560, 1600}, none, 2, {790, 35, 980, 1530}},
        {"2560 x 1600 at 200 %, Wine's frame", 2.0, {0, 0, 2560, 1600}, wine_at_200, 2, {790, 60, 980, 1530}},
        {"4K at 250 %: 2, not 2.5", 2.5, {0, 0, 3840, 2112}, openbox, 2, {1430, 300, 980, 1530}},
        {"4K at 300 %", 3.0, {0, 0, 3840, 2112}, none, 2, {1430, 291, 980, 1530}},
        {"5K at 300 %", 3.0, {0, 0, 5120, 2840}, openbox, 3, {1825, 282, 1470, 2295}},
        {"8K at 400 %: 3 fit, not 4", 4.0, {0, 0, 7680, 2900}, none, 3, {3105, 302, 1470, 2295}},
        {"second display at 200 %", 2.0, {2560, 0, 2560, 1600}, none, 2, {3350, 35, 980, 1530}},
        {"5K at 250 %: 2, though 3 fit", 2.5, {0, 0, 5120, 2880}, none, 2, {2070, 675, 980, 1530}},
        {"8K at 350 %: 3, though 4 fit", 3.5, {0, 0, 7680, 4320}, none, 3, {3105, 1012, 1470, 2295}},
        {"125 %: as at 100 %", 1.25, {0, 0, 2560, 1600}, none, 1, {}},
        {"150 %: as at 100 %", 1.5, {0, 0, 2560, 1600}, none, 1, {}},
        {"just under 200 %", 1.99, {0, 0, 2560, 1600}, none, 1, {}},
        {"200 %, a row short for twice", 2.0, {0, 0, 2560, 1550}, openbox, 1, {}},
        {"200 % on 1366 x 768: the fit rule", 2.0, {0, 0, 1366, 728}, openbox, 1, {456, 20, 453, 707}},
        {"no scale read", 1.0, {0, 0, 2560, 1600}, none, 1, {}},
        {"not a number", std::nan(""), {0, 0, 2560, 1600}, none, 1, {}},
        {"an absurd scale", 1e9, {0, 0, 2560, 1600}, none, 2, {790, 35, 980, 1530}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desktop);
        const int room_w = c.usable.w - c.frame.left - c.frame.right;
        const int room_h = c.usable.h - c.frame.top - c.frame.bottom;
        // The scale is judged on the room inside the frame: 1550 rows less 21 leave 1529, one
        // short of 2 * 765, so k is 1. A scale of 1e9 is held to 2 by the 1600 rows.
        EXPECT_EQ(window_scale(room_w, room_h, c.scale), c.k);
        const std::optional<SDL_Rect> fitted = fit_window(c.usable, c.frame, c.scale);
        // k alone does not decide this: at k 1 the 1366 x 728 area still needs a shrunk window,
        // while 2560 x 1600 needs none.
        ASSERT_EQ(fitted.has_value(), c.window.w != 0);
        if (!fitted) continue;
        EXPECT_EQ(fitted->x, c.window.x);
        // Spare rows are halved, dropping the odd one, and counted from below the title bar.
        // Wine's frame leaves 1600 - 57 = 1543 rows, so y = 54 + (1543 - 1530) / 2 = 60.
        EXPECT_EQ(fitted->y, c.window.y);
        EXPECT_EQ(fitted->w, c.window.w);
        EXPECT_EQ(fitted->h, c.window.h);
    }
}

}  // namespace
