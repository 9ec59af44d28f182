// The frame shown in a window of any size: the playfield is drawn at 490 x
// 765 and shown 1:1, doubled with sharp pixels, or shrunk to fit, on black;
// and a frame that cannot be shown is reported, not ignored.
#include "shell/main_loop.h"
#include "shell/window_view.h"

#include "support/sea_fixture.h"

#include <gtest/gtest.h>

namespace {

// One frame as the loop shows it, without pacing.
void show_frame(GameState& state) {
    choose_frame_target(state);
    run_frame(state);
    present_frame(state);
}

SDL_Surface& window_pixels(GameState& state) { return *SDL_GetWindowSurface(state.window.get()); }

bool black(SDL_Color c) { return c.r == 0 && c.g == 0 && c.b == 0; }

TEST(Presenting, TheWindowsOwnSizeIsDrawnStraightIntoIt) {
    QuietGame quiet;
    GameState& state = quiet.state;
    show_frame(state);
    EXPECT_EQ(state.screen, &window_pixels(state)) << "no copy on the everyday path";
    EXPECT_FALSE(state.scene_canvas) << "no off-window canvas is made while it is not needed";
    EXPECT_TRUE(same_rgb(pixel_at(window_pixels(state), 10, 300), FixtureLook::background));
}

TEST(Presenting, ALargerWindowShowsEveryPixelAsASharpBlockCentredOnBlack) {
    QuietGame quiet;
    GameState& state = quiet.state;
    show_frame(state);
    SDL_SetWindowSize(state.window.get(), 1000, 1600);
    show_frame(state);
    SDL_Surface& window = window_pixels(state);
    ASSERT_EQ(window.w, 1000);
    ASSERT_NE(state.screen, &window);
    // Twice the size, from (10, 35); every playfield pixel a 2 x 2 block.
    SDL_Surface& field = *state.screen;
    for (int y = 0; y < 765; y += 5)
        for (int x = 0; x < 490; x += 3) {
            const SDL_Color want = pixel_at(field, x, y);
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    ASSERT_TRUE(same_rgb(pixel_at(window, 10 + 2 * x + dx, 35 + 2 * y + dy), want))
                        << "playfield (" << x << ", " << y << ")";
        }
    for (const auto& [x, y] : {std::pair{9, 800}, {990, 800}, {500, 34}, {500, 1565}})
        EXPECT_TRUE(black(pixel_at(window, x, y))) << "(" << x << ", " << y << ")";

    // And back to the playfield's own size: straight into the window again.
    SDL_SetWindowSize(state.window.get(), 490, 765);
    show_frame(state);
    EXPECT_EQ(state.screen, &window_pixels(state));
    EXPECT_TRUE(same_rgb(pixel_at(window_pixels(state), 10, 300), FixtureLook::background));
}

TEST(Presenting, ASmallerWindowShowsTheWholePlayfieldShrunkAndCentred) {
    QuietGame quiet;
    GameState& state = quiet.state;
    SDL_SetWindowSize(state.window.get(), 800, 600);
    show_frame(state);
    SDL_Surface& window = window_pixels(state);
    // 384 x 600 from (208, 0): black on either side, the floor along the
    // bottom, open water above it.
    EXPECT_TRUE(black(pixel_at(window, 206, 300)));
    EXPECT_TRUE(black(pixel_at(window, 593, 300)));
    EXPECT_TRUE(same_rgb(pixel_at(window, 210, 200), FixtureLook::background));
    EXPECT_TRUE(same_rgb(pixel_at(window, 590, 200), FixtureLook::background));
    EXPECT_TRUE(same_rgb(pixel_at(window, 400, 590), FixtureLook::coral[0]));
}

TEST(Presenting, AFrameThatCannotBeShownIsReportedOnceAndTheNextOneShows) {
    QuietGame quiet;
    GameState& state = quiet.state;
    show_frame(state);
    // The window changes size after the frame was aimed: the surface it was
    // drawn into is no longer the window's.
    choose_frame_target(state);
    run_frame(state);
    SDL_SetWindowSize(state.window.get(), 600, 900);
    testing::internal::CaptureStderr();
    present_frame(state);
    choose_frame_target(state);
    run_frame(state);
    present_frame(state);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("hookfin: cannot show the frame"), std::string::npos) << said;
    EXPECT_EQ(said.find("hookfin:"), said.rfind("hookfin:")) << "one line, not one a frame: " << said;
    EXPECT_FALSE(state.present_failing) << "the next frame took the new surface and showed";
    EXPECT_EQ(window_pixels(state).w, 600);
}

}  // namespace
