// The score and high score: what the texts say, where they stand, when the
// high score takes a run's score.
#include "rules/score.h"
#include "app/main_loop.h"
#include "support/sea_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Whether the window shows `text` in white, rendered with the game's font,
// centred on (cx, cy) over the fixture's plain background.
::testing::AssertionResult shows_text(GameState& state, const std::string& text, int cx, int cy) {
    SurfacePtr rendered = render_text(*state.media.game_font, text, SDL_Color{255, 255, 255, 255});
    if (!rendered) return ::testing::AssertionFailure() << "cannot render " << text;
    const ScreenRect at = rect_from_centre(*rendered, cx, cy);
    SurfacePtr expected(SDL_CreateRGBSurfaceWithFormat(0, at.w, at.h, 32, state.presenter.draw_target->format->format));
    const SDL_Color bg = FixtureLook::background;
    SDL_FillRect(expected.get(), nullptr, SDL_MapRGB(expected->format, bg.r, bg.g, bg.b));
    SDL_BlitSurface(rendered.get(), nullptr, expected.get(), nullptr);
    int white = 0;
    for (int y = 0; y < at.h; ++y) {
        for (int x = 0; x < at.w; ++x) {
            const SDL_Color want = pixel_at(*expected, x, y);
            const SDL_Color got = pixel_at(*state.presenter.draw_target, at.x + x, at.y + y);
            if (!same_rgb(want, got))
                return ::testing::AssertionFailure() << "\"" << text << "\" differs at " << at.x + x << "," << at.y + y;
            if (same_rgb(got, SDL_Color{255, 255, 255, 255})) ++white;
        }
    }
    if (white == 0) return ::testing::AssertionFailure() << "no white in \"" << text << "\"";
    return ::testing::AssertionSuccess();
}

// Holds the shark still (no gravity) for `frames` frames of play.
void survive(GameState& state, int frames) {
    const double gravity = state.rules.tuning.gravity;
    state.rules.tuning.gravity = 0;
    state.world.shark_speed = 0;
    step_frames(state, frames);
    state.rules.tuning.gravity = gravity;
}

// Ends the run in the next frame by leaving the bounds (silently).
void end_run(GameState& state) {
    state.world.shark_rect.y = -150;
    step_frame(state);
}

TEST(Score, ShowsZeroForTheFirst100FramesAndOneOnThe101st) {
    QuietGame quiet;
    GameState& state = quiet.state;
    state.rules.tuning.gravity = 0;  // afloat for the whole count
    for (int frame = 1; frame <= 101; ++frame) {
        step_frame(state);
        ASSERT_TRUE(shows_text(state, frame <= 100 ? "0" : "1", 245, 50)) << "frame " << frame;
    }
    EXPECT_TRUE(state.world.game_active);
}

TEST(Score, GameOverScreenShowsTheRunAndTheBestCentredUnderThePicture) {
    QuietGame quiet;
    GameState& state = quiet.state;
    survive(state, 250);
    end_run(state);  // the 251st frame still counts
    ASSERT_FALSE(state.world.game_active);
    EXPECT_NEAR(state.world.score, 2.51, 1e-9);
    step_frame(state);
    // The first game-over screen after start-up shows one number twice.
    EXPECT_TRUE(shows_text(state, "Score: 2", 245, 50));
    EXPECT_TRUE(shows_text(state, "High score: 2", 245, 150));
    // The game-over picture is 200 x 100 centred at (245, 375).
    EXPECT_TRUE(same_rgb(pixel_at(*state.presenter.draw_target, 145, 325), FixtureLook::game_over));
    EXPECT_TRUE(same_rgb(pixel_at(*state.presenter.draw_target, 344, 424), FixtureLook::game_over));
    EXPECT_TRUE(same_rgb(pixel_at(*state.presenter.draw_target, 144, 325), FixtureLook::background));
    EXPECT_TRUE(same_rgb(pixel_at(*state.presenter.draw_target, 345, 424), FixtureLook::background));

    push_key(SDLK_SPACE);
    survive(state, 120);
    end_run(state);
    step_frame(state);
    EXPECT_TRUE(shows_text(state, "Score: 1", 245, 50));
    EXPECT_TRUE(shows_text(state, "High score: 2", 245, 150));
    EXPECT_NEAR(state.world.high_score, 2.51, 1e-9);
}

TEST(Score, HighScoreRules) {
    struct Case {
        const char* name;
        int first_run_frames;
        int second_run_frames;
        bool restart_before_game_over;  // the second run is restarted at once
        double high_after;
        const char* shown;              // both texts' number after the second run
    };
    const Case cases[] = {
        {"same whole part, larger fraction raises it", 251, 255, false, 2.55, "2"},
        {"a shorter run keeps the best", 255, 130, false, 2.55, nullptr},
        {"restarted before any game-over frame still counts", 120, 300, true, 3.00, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuietGame quiet;
        GameState& state = quiet.state;
        survive(state, c.first_run_frames - 1);
        end_run(state);
        step_frame(state);  // a game-over frame
        push_key(SDLK_SPACE);
        survive(state, c.second_run_frames - 1);
        end_run(state);
        if (c.restart_before_game_over) {
            push_key(SDLK_SPACE);
            step_frame(state);
            ASSERT_TRUE(state.world.game_active);
        } else {
            step_frame(state);
        }
        EXPECT_NEAR(state.world.high_score, c.high_after, 1e-9);
        if (c.shown != nullptr) {
            EXPECT_TRUE(shows_text(state, std::string("Score: ") + c.shown, 245, 50));
            EXPECT_TRUE(shows_text(state, std::string("High score: ") + c.shown, 245, 150));
        }
    }
}

}  // namespace
