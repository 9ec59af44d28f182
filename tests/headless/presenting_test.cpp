// The frame shown in a window of any size: the playfield is drawn at 490 x
// 765 and shown 1:1, doubled with sharp pixels, or shrunk to fit, centred on
// black; and a frame that cannot be shown is reported, not ignored. Every
// frame here runs through the game's own loop_once, but for the failing
// present, which needs the window to change between drawing and showing.
#include "app/main_loop.h"
#include "view/scene.h"
#include "view/presenter.h"

#include "support/sea_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

SDL_Surface& window_pixels(GameState& state) { return *SDL_GetWindowSurface(state.platform.window.get()); }

bool black(SDL_Color c) { return c.r == 0 && c.g == 0 && c.b == 0; }

// Paints the whole window white, as a stale picture the next frame must
// cover: in the playfield with the sea, in the margins with black.
void leave_stale_pixels(GameState& state) {
    SDL_Surface& window = window_pixels(state);
    SDL_FillRect(&window, nullptr, SDL_MapRGB(window.format, 255, 255, 255));
}

TEST(Presenting, EachWindowSizeShowsThePlayfieldWholeCentredOnBlack) {
    const struct {
        int window_w, window_h;
        int x, y, scale;  // where the playfield shows, and how large
    } cases[] = {
        {1000, 1600, 10, 35, 2},  // twice the size: every pixel a 2 x 2 block
        {490, 900, 0, 67, 1},     // taller only: 1:1 in the middle, not at the top
        {600, 765, 55, 0, 1},     // wider only: 1:1 in the middle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window_w << " x " << c.window_h);
        QuietGame quiet;
        GameState& state = quiet.state;
        SDL_SetWindowSize(state.platform.window.get(), c.window_w, c.window_h);
        step_frame(state);
        leave_stale_pixels(state);
        step_frame(state);
        SDL_Surface& window = window_pixels(state);
        ASSERT_EQ(window.w, c.window_w);
        ASSERT_NE(state.presenter.draw_target, &window) << "drawn off the window, then shown scaled";
        const SDL_Surface& field = *state.presenter.draw_target;
        for (int y = 0; y < 765; y += 5)
            for (int x = 0; x < 490; x += 3) {
                const SDL_Color want = pixel_at(const_cast<SDL_Surface&>(field), x, y);
                for (int dy = 0; dy < c.scale; ++dy)
                    for (int dx = 0; dx < c.scale; ++dx)
                        ASSERT_TRUE(same_rgb(pixel_at(window, c.x + c.scale * x + dx, c.y + c.scale * y + dy), want))
                            << "playfield (" << x << ", " << y << ")";
            }
        // Every margin black, not the stale white: left, right, top, bottom.
        const int right = c.x + 490 * c.scale, bottom = c.y + 765 * c.scale;
        const std::pair<int, int> margins[] = {
            {c.x - 1, c.window_h / 2}, {right, c.window_h / 2}, {c.window_w / 2, c.y - 1}, {c.window_w / 2, bottom}};
        for (const auto& [x, y] : margins) {
            if (x < 0 || y < 0 || x >= c.window_w || y >= c.window_h) continue;
            EXPECT_TRUE(black(pixel_at(window, x, y))) << "margin at (" << x << ", " << y << ")";
        }
    }
}

TEST(Presenting, TheWindowsOwnSizeIsDrawnStraightIntoItAgainAfterAnother) {
    QuietGame quiet;
    GameState& state = quiet.state;
    step_frame(state);
    EXPECT_EQ(state.presenter.draw_target, &window_pixels(state)) << "no copy on the everyday path";
    EXPECT_FALSE(state.presenter.scene_canvas) << "no off-window canvas is made while it is not needed";
    SDL_SetWindowSize(state.platform.window.get(), 1000, 1600);
    step_frame(state);
    SDL_SetWindowSize(state.platform.window.get(), 490, 765);
    step_frame(state);
    EXPECT_EQ(state.presenter.draw_target, &window_pixels(state));
    EXPECT_TRUE(same_rgb(pixel_at(window_pixels(state), 10, 300), FixtureLook::background));
}

TEST(Presenting, ASmallerWindowShowsTheWholePlayfieldShrunkSmoothlyAndCentred) {
    QuietGame quiet;
    GameState& state = quiet.state;
    // One-pixel stripes down the sea: shrunk with smoothing, neighbouring
    // stripes blend; picked pixel by pixel, whole columns would vanish and
    // only the two pure colours would remain.
    SDL_Surface& sea = *state.media.bg_surface;
    const Uint32 stripe = SDL_MapRGB(sea.format, 255, 255, 255);
    for (int x = 0; x < sea.w; x += 2) {
        const SDL_Rect column{x, 0, 1, 600};
        SDL_FillRect(&sea, &column, stripe);
    }
    SDL_SetWindowSize(state.platform.window.get(), 800, 600);
    step_frame(state);
    leave_stale_pixels(state);
    step_frame(state);
    SDL_Surface& window = window_pixels(state);
    // 384 x 600 from (208, 0): black on either side, the floor along the
    // bottom.
    EXPECT_TRUE(black(pixel_at(window, 206, 300)));
    EXPECT_TRUE(black(pixel_at(window, 593, 300)));
    EXPECT_TRUE(same_rgb(pixel_at(window, 400, 590), FixtureLook::coral[0]));
    std::set<int> blues;
    for (int x = 210; x < 590; ++x) blues.insert(pixel_at(window, x, 200).b);
    const auto between = std::count_if(blues.begin(), blues.end(), [](int b) { return b > 96 && b < 255; });
    EXPECT_GE(between, 3) << "the stripes are not blended: " << blues.size() << " shades of blue";
}

// Draws a frame into the window's surface as it is, then changes the
// window's size before the frame is shown: SDL has dropped that surface.
void present_after_a_size_change(GameState& state, int window_w) {
    SDL_Window& window = *state.platform.window;
    choose_frame_target(state.presenter, window, state.media.bg_surface->format->format);
    const FrameStep step = step_world(state.world, state.rules);
    draw_frame(state.scene, *state.presenter.draw_target, state.media, state.world, step, state.rules.tuning);
    SDL_SetWindowSize(&window, window_w, 900);
    present_frame(state.presenter, window);
}

int lines_about_showing(const std::string& said) {
    int lines = 0;
    for (auto at = said.find("hookfin: cannot show the frame"); at != std::string::npos;
         at = said.find("hookfin: cannot show the frame", at + 1))
        ++lines;
    return lines;
}

TEST(Presenting, AFrameThatCannotBeShownIsReportedOnceUntilFramesShowAgain) {
    QuietGame quiet;
    GameState& state = quiet.state;
    step_frame(state);
    testing::internal::CaptureStderr();
    present_after_a_size_change(state, 600);
    present_after_a_size_change(state, 610);
    const std::string while_failing = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines_about_showing(while_failing), 1) << "one line, not one a frame: " << while_failing;
    EXPECT_TRUE(state.presenter.present_failing);

    testing::internal::CaptureStderr();
    step_frame(state);
    present_after_a_size_change(state, 620);
    const std::string after_showing = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines_about_showing(after_showing), 1) << "a new failure after frames showed: " << after_showing;
    step_frame(state);
    EXPECT_FALSE(state.presenter.present_failing) << "the next frame took the new surface and showed";
    EXPECT_EQ(window_pixels(state).w, 620);
}

}  // namespace
