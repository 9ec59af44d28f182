// Storms of random events through the real loop: key presses, releases and
// auto-repeats of the space bar and other keys, mouse motion, buttons and
// wheel, focus and other window events, text input, the four timer ticks and
// unknown user events, in bursts of up to a thousand a frame; then a window
// close at a random point of a random frame. The loop must go on through all
// of it, keep the play state within what the rules allow (below), and quit at
// the close.
#include "support/sea_fixture.h"
#include "support/test_support.h"

#include "app/main_loop.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct Storm {
    explicit Storm(std::uint32_t seed, const GameState& state) : rng(seed), events(state.platform.timer_events) {}

    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    void push_window_event(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.data1 = uniform(-50, 1000);
        e.window.data2 = uniform(-50, 1000);
        SDL_PushEvent(&e);
    }

    // One random event of any kind but a close.
    void push_one() {
        static const SDL_Keycode other_keys[] = {SDLK_a,      SDLK_RETURN, SDLK_ESCAPE, SDLK_UP,     SDLK_LSHIFT,
                                                 SDLK_F1,     SDLK_KP_0,   SDLK_TAB,    SDLK_DELETE, SDLK_UNKNOWN};
        static const Uint8 window_events[] = {
            SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_ENTER,
            SDL_WINDOWEVENT_LEAVE,        SDL_WINDOWEVENT_EXPOSED,    SDL_WINDOWEVENT_MOVED,
            SDL_WINDOWEVENT_RESIZED,      SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_MINIMIZED,
            SDL_WINDOWEVENT_RESTORED,     SDL_WINDOWEVENT_HIDDEN,     SDL_WINDOWEVENT_SHOWN,
            SDL_WINDOWEVENT_TAKE_FOCUS};
        SDL_Event e{};
        switch (uniform(0, 11)) {
        case 0:
        case 1:
            push_key(SDLK_SPACE, uniform(0, 2) != 0, uniform(0, 3) == 0);
            return;
        case 2:
            push_key(other_keys[uniform(0, 9)], uniform(0, 1) == 0, uniform(0, 3) == 0);
            return;
        case 3:
            e.type = SDL_MOUSEMOTION;
            e.motion.x = uniform(-100, 600);
            e.motion.y = uniform(-100, 900);
            e.motion.xrel = uniform(-50, 50);
            e.motion.yrel = uniform(-50, 50);
            break;
        case 4:
            e.type = uniform(0, 1) == 0 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = static_cast<Uint8>(uniform(1, 5));
            e.button.clicks = static_cast<Uint8>(uniform(1, 3));
            e.button.x = uniform(0, 489);
            e.button.y = uniform(0, 764);
            break;
        case 5:
            e.type = SDL_MOUSEWHEEL;
            e.wheel.y = uniform(-3, 3);
            break;
        case 6:
            push_window_event(window_events[uniform(0, 12)]);
            return;
        case 7:
            e.type = SDL_TEXTINPUT;
            e.text.text[0] = static_cast<char>(uniform(32, 126));
            break;
        case 8:
        case 9: {
            const std::uint32_t ticks[] = {events[Tick::shark_swim], events[Tick::coral_sway], events[Tick::spawn],
                                           events[Tick::monster_bite]};
            push_user_event(ticks[uniform(0, 3)]);
            return;
        }
        case 10:
            // A user event type the game never registered.
            e.type = SDL_USEREVENT + static_cast<Uint32>(uniform(100, 200));
            break;
        default:
            e.type = uniform(0, 1) == 0 ? SDL_KEYMAPCHANGED : SDL_CLIPBOARDUPDATE;
            break;
        }
        SDL_PushEvent(&e);
    }

    void push_close() {
        if (uniform(0, 1) == 0) {
            push_window_event(SDL_WINDOWEVENT_CLOSE);
        } else {
            SDL_Event e{};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        }
    }

    std::mt19937 rng;
    TimerEvents events;
};

// What every frame leaves, whatever came before it: the shark's box the size
// of its current picture (the fixture's five differ) on x = 100; in a run,
// the shark inside the sea; hooks in pairs, upper over lower with the gap
// between; a score the high score has caught up with once a game-over frame
// has run, and a high score that never falls. (That the lists keep only
// what can still be seen or hit is the soak's check, every frame.)
void expect_reachable(const GameState& state, bool was_active, double& high_score) {
    const World& world = state.world;
    const SDL_Surface& picture = *state.media.shark_frames.at(static_cast<std::size_t>(world.shark_index));
    EXPECT_EQ(world.shark_rect.w, picture.w);
    EXPECT_EQ(world.shark_rect.h, picture.h);
    EXPECT_EQ(rect_centre_x(world.shark_rect), 100);
    if (world.game_active) {
        EXPECT_GT(rect_top(world.shark_rect), -100);
        EXPECT_LT(rect_bottom(world.shark_rect), 900);
    }
    ASSERT_EQ(world.hook_list.size() % 2, 0u);
    for (std::size_t i = 0; i < world.hook_list.size(); i += 2) {
        const ScreenRect& lower = world.hook_list[i];
        const ScreenRect& upper = world.hook_list[i + 1];
        EXPECT_EQ(lower.x, upper.x) << "pair " << i / 2;
        EXPECT_EQ(rect_top(lower) - rect_bottom(upper), 300) << "pair " << i / 2;
    }
    EXPECT_GE(world.score, 0.0);
    if (!was_active && !world.game_active) {
        EXPECT_GE(world.high_score, world.score);
    }
    EXPECT_GE(world.high_score, high_score);
    high_score = world.high_score;
}

TEST(InputStorm, TheLoopGoesOnThroughAnythingAndQuitsAtTheClose) {
    for (const std::uint32_t seed : {1U, 2U, 3U, 4U}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        QuietGame quiet(FixtureSizes{}, seed);  // every tick comes from the storm
        GameState& state = quiet.state;
        double high_score = 0;

        Storm storm(seed, state);
        const int close_frame = storm.uniform(300, 900);
        std::vector<SDL_Event> batch;
        int frames_in_play = 0;
        int game_overs = 0;
        int restarts = 0;
        for (int frame = 0; frame < close_frame; ++frame) {
            const int burst = storm.uniform(0, 40) == 0 ? storm.uniform(200, 1000) : storm.uniform(0, 12);
            for (int i = 0; i < burst; ++i) storm.push_one();
            const bool was_active = state.world.game_active;
            ASSERT_EQ(loop_once(state, batch), LoopStep::go_on) << "frame " << frame;
            frames_in_play += state.world.game_active ? 1 : 0;
            game_overs += was_active && !state.world.game_active ? 1 : 0;
            restarts += !was_active && state.world.game_active ? 1 : 0;
            expect_reachable(state, was_active, high_score);
            if (::testing::Test::HasFailure()) return;
        }
        // The storm must have reached both states and both ways between them.
        EXPECT_GT(game_overs, 0);
        EXPECT_GT(restarts, 0);
        EXPECT_GT(frames_in_play, 0);

        // The close arrives somewhere inside one more burst.
        const int before = storm.uniform(0, 50);
        for (int i = 0; i < before; ++i) storm.push_one();
        storm.push_close();
        for (int i = storm.uniform(0, 50); i > 0; --i) storm.push_one();
        EXPECT_EQ(loop_once(state, batch), LoopStep::quit);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

}  // namespace
