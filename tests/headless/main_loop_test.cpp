// Event dispatch and the restart rules, with real SDL events pushed into the
// queue of a headless game whose own timers are silent.
#include "app/main_loop.h"
#include "rules/step.h"

#include "support/sea_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

void push_key_event(SDL_Keycode sym, SDL_Scancode scancode, Uint32 type = SDL_KEYDOWN, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = scancode;
    SDL_PushEvent(&event);
}

void push_window_close() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&event);
}

// Takes the pending batch and dispatches it as the loop does; reports whether
// it was told to quit.
bool handle_pending(GameState& state) {
    std::vector<SDL_Event> batch;
    take_events(batch);
    for (const SDL_Event& event : batch)
        if (dispatch_event(state, event) == LoopStep::quit) return true;
    return false;
}

// The play state a test can see change.
struct Snapshot {
    bool game_active;
    double shark_movement;
    ScreenRect shark_rect;
    int shark_index, floor_index, monster_index, floor_x_pos;
    std::size_t hooks, monsters;
    double score, high_score;
};

Snapshot snapshot(const GameState& s) {
    return {s.world.game_active, s.world.shark_speed, s.world.shark_rect,      s.world.shark_index, s.world.floor_index, s.world.monster_index,
            s.world.floor_x_pos, s.world.hook_list.size(), s.world.monster_list.size(), s.world.score, s.world.high_score};
}

void expect_unchanged(const Snapshot& a, const Snapshot& b) {
    EXPECT_EQ(a.game_active, b.game_active);
    EXPECT_EQ(a.shark_movement, b.shark_movement);
    EXPECT_EQ(a.shark_rect.x, b.shark_rect.x);
    EXPECT_EQ(a.shark_rect.y, b.shark_rect.y);
    EXPECT_EQ(a.shark_index, b.shark_index);
    EXPECT_EQ(a.floor_index, b.floor_index);
    EXPECT_EQ(a.monster_index, b.monster_index);
    EXPECT_EQ(a.floor_x_pos, b.floor_x_pos);
    EXPECT_EQ(a.hooks, b.hooks);
    EXPECT_EQ(a.monsters, b.monsters);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.high_score, b.high_score);
}

// A run that has just ended: obstacles about, the shark low and falling.
void end_the_run(GameState& s) {
    s.world.game_active = false;
    s.world.hook_list = {ScreenRect{300, 600, 52, 320}, ScreenRect{300, -20, 52, 320}};
    s.world.monster_list = {ScreenRect{400, 400, 60, 40}};
    set_centre(s.world.shark_rect, 100, 880);
    s.world.shark_speed = 6.3;
    s.world.score = 12.34;
    s.world.high_score = 3;
}

TEST(MainLoop, TakesThePendingEventsAsOneBatchInArrivalOrder) {
    QuietGame quiet;
    std::vector<SDL_Event> batch;
    push_user_event(quiet.state.platform.timer_events[Tick::coral_sway]);
    push_key(SDLK_SPACE);
    push_user_event(quiet.state.platform.timer_events[Tick::shark_swim]);
    take_events(batch);
    ASSERT_EQ(batch.size(), 3u);
    EXPECT_EQ(batch[0].type, quiet.state.platform.timer_events[Tick::coral_sway]);
    EXPECT_EQ(batch[1].type, static_cast<Uint32>(SDL_KEYDOWN));
    EXPECT_EQ(batch[2].type, quiet.state.platform.timer_events[Tick::shark_swim]);
    // What arrives once the batch is taken waits in the queue for the next one.
    push_user_event(quiet.state.platform.timer_events[Tick::monster_bite]);
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 1);
    take_events(batch);
    ASSERT_EQ(batch.size(), 1u);
    EXPECT_EQ(batch[0].type, quiet.state.platform.timer_events[Tick::monster_bite]);
    take_events(batch);
    EXPECT_TRUE(batch.empty());
}

// A monster's arrival starts its sound while the batch is being handled; the
// sound hook posts an event at that moment, through the game's own frame.
TEST(MainLoop, AnEventPostedWhileTheBatchIsHandledWaitsForTheNextFrame) {
    struct Case {
        std::string name;
        void (*post)(const GameState&);
        bool (*handled)(const GameState&);
    };
    const Case cases[] = {
        {"a coral tick", [](const GameState& s) { push_user_event(s.platform.timer_events[Tick::coral_sway]); },
         [](const GameState& s) { return s.world.floor_index == 1; }},
        {"a space press", [](const GameState&) { push_key(SDLK_SPACE); },
         [](const GameState& s) { return s.world.shark_speed < 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuietGame quiet;
        GameState& s = quiet.state;
        s.rules.tuning.spawn_table.fill(Obstacle::monster);
        int sounds = 0;
        s.platform.start_sound = [&](Mix_Chunk&) {
            ++sounds;
            c.post(s);
        };
        push_user_event(s.platform.timer_events[Tick::spawn]);
        ASSERT_EQ(step_frame(s), LoopStep::go_on);
        ASSERT_EQ(sounds, 1);
        ASSERT_EQ(s.world.monster_list.size(), 1u);
        EXPECT_FALSE(c.handled(s)) << "handled in the frame it arrived in";
        EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 1);
        ASSERT_EQ(step_frame(s), LoopStep::go_on);
        EXPECT_TRUE(c.handled(s)) << "not handled in the next frame";
        EXPECT_EQ(sounds, 1);
    }
}

TEST(MainLoop, OnlyAFreshPressOfTheSpaceSymbolFlaps) {
    struct Case {
        std::string name;
        SDL_Keycode sym;
        SDL_Scancode scancode;
        Uint32 type;
        Uint8 repeat;
        bool flaps;
    };
    const Case cases[] = {
        {"space", SDLK_SPACE, SDL_SCANCODE_SPACE, SDL_KEYDOWN, 0, true},
        // Matched by key symbol, wherever the key sits on the keyboard.
        {"space symbol on another key", SDLK_SPACE, SDL_SCANCODE_A, SDL_KEYDOWN, 0, true},
        {"another symbol on the space key", SDLK_a, SDL_SCANCODE_SPACE, SDL_KEYDOWN, 0, false},
        {"auto-repeat of a held space", SDLK_SPACE, SDL_SCANCODE_SPACE, SDL_KEYDOWN, 1, false},
        {"space released", SDLK_SPACE, SDL_SCANCODE_SPACE, SDL_KEYUP, 0, false},
        {"return", SDLK_RETURN, SDL_SCANCODE_RETURN, SDL_KEYDOWN, 0, false},
        {"up arrow", SDLK_UP, SDL_SCANCODE_UP, SDL_KEYDOWN, 0, false},
    };
    QuietGame quiet;
    GameState& s = quiet.state;
    for (const Case& c : cases) {
        for (const bool in_play : {true, false}) {
            SCOPED_TRACE(c.name + (in_play ? ", in play" : ", on game over"));
            if (in_play) {
                restart_run(s.world, s.rules);
                s.world.shark_speed = 2.5;
            } else {
                end_the_run(s);
            }
            const Snapshot before = snapshot(s);
            push_key_event(c.sym, c.scancode, c.type, c.repeat);
            EXPECT_FALSE(handle_pending(s));
            if (!c.flaps) {
                expect_unchanged(snapshot(s), before);
            } else if (in_play) {
                EXPECT_EQ(s.world.shark_speed, -5.0);
                EXPECT_TRUE(s.world.game_active);
            } else {
                // A press that restarts does not also flap.
                EXPECT_TRUE(s.world.game_active);
                EXPECT_EQ(s.world.shark_speed, 0.0);
            }
        }
    }
}

TEST(MainLoop, OtherEventsAreTakenAndIgnored) {
    QuietGame quiet;
    GameState& s = quiet.state;
    for (const bool in_play : {true, false}) {
        SCOPED_TRACE(in_play ? "in play" : "on game over");
        if (!in_play) end_the_run(s);
        const Snapshot before = snapshot(s);
        SDL_Event mouse{};
        mouse.type = SDL_MOUSEBUTTONDOWN;
        mouse.button.button = SDL_BUTTON_LEFT;
        SDL_PushEvent(&mouse);
        SDL_Event focus{};
        focus.type = SDL_WINDOWEVENT;
        focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&focus);
        push_user_event(s.platform.timer_events[Tick::monster_bite] + 10);  // a user event of no timer
        EXPECT_FALSE(handle_pending(s));
        expect_unchanged(snapshot(s), before);
        std::vector<SDL_Event> rest;
        take_events(rest);
        EXPECT_TRUE(rest.empty()) << "ignored events were left in the queue";
    }
}

TEST(MainLoop, EachTimerReachesItsOwnHandlerInEitherState) {
    struct Case {
        std::string name;
        Tick tick;
        int Snapshot::*index;  // the index it advances, if any
        bool spawns;
    };
    const Case cases[] = {
        {"SHARKFLAP", Tick::shark_swim, &Snapshot::shark_index, false},
        {"CORALEVENT", Tick::coral_sway, &Snapshot::floor_index, false},
        {"MONSTERBITE", Tick::monster_bite, &Snapshot::monster_index, false},
        {"SPAWNSOMETHING", Tick::spawn, nullptr, true},
    };
    for (const Case& c : cases) {
        for (const bool in_play : {true, false}) {
            SCOPED_TRACE(c.name + (in_play ? ", in play" : ", on game over"));
            QuietGame quiet;
            GameState& s = quiet.state;
            if (!in_play) end_the_run(s);
            Snapshot expected = snapshot(s);
            push_user_event(s.platform.timer_events[c.tick]);
            EXPECT_FALSE(handle_pending(s));
            Snapshot after = snapshot(s);
            if (c.index != nullptr) {
                EXPECT_EQ(after.*c.index, 1);
                expected.*c.index = 1;
                // The shark's frame change also resizes its box about its centre.
                expected.shark_rect = after.shark_rect;
            }
            if (c.spawns) {
                const bool a_pair = after.hooks == expected.hooks + 2 && after.monsters == expected.monsters;
                const bool a_monster = after.hooks == expected.hooks && after.monsters == expected.monsters + 1;
                EXPECT_TRUE(a_pair || a_monster) << "hooks " << after.hooks << ", monsters " << after.monsters;
                expected.hooks = after.hooks;
                expected.monsters = after.monsters;
            }
            expect_unchanged(after, expected);
        }
    }
}

TEST(MainLoop, RestartPutsTheRunBackAndLeavesTheRest) {
    QuietGame quiet;
    GameState& s = quiet.state;
    // Animation moved on, the floor scrolled, a best score from before.
    push_user_event(s.platform.timer_events[Tick::shark_swim]);
    push_user_event(s.platform.timer_events[Tick::shark_swim]);
    push_user_event(s.platform.timer_events[Tick::coral_sway]);
    push_user_event(s.platform.timer_events[Tick::monster_bite]);
    handle_pending(s);
    step_frames(s, 3);
    end_the_run(s);
    s.world.high_score = 40;
    const Snapshot before = snapshot(s);
    SDL_Surface* const shark_surface = current_shark_frame(s.media, s.world);
    SDL_Surface* const floor_surface = current_floor_frame(s.media, s.world);
    SDL_Surface* const monster_surface = current_monster_frame(s.media, s.world);

    push_key(SDLK_SPACE);
    EXPECT_FALSE(handle_pending(s));
    EXPECT_TRUE(s.world.game_active);
    EXPECT_TRUE(s.world.hook_list.empty());
    EXPECT_TRUE(s.world.monster_list.empty());
    EXPECT_EQ(rect_centre_x(s.world.shark_rect), 100);
    EXPECT_EQ(rect_centre_y(s.world.shark_rect), 512);
    EXPECT_EQ(s.world.shark_rect.w, before.shark_rect.w);
    EXPECT_EQ(s.world.shark_rect.h, before.shark_rect.h);
    EXPECT_EQ(s.world.shark_speed, 0.0);
    EXPECT_EQ(s.world.score, 0.0);
    // Left as they were.
    EXPECT_EQ(s.world.high_score, 40.0);
    EXPECT_EQ(s.world.floor_x_pos, before.floor_x_pos);
    EXPECT_EQ(s.world.shark_index, 2);
    EXPECT_EQ(s.world.floor_index, 1);
    EXPECT_EQ(s.world.monster_index, 1);
    EXPECT_EQ(current_shark_frame(s.media, s.world), shark_surface);
    EXPECT_EQ(current_floor_frame(s.media, s.world), floor_surface);
    EXPECT_EQ(current_monster_frame(s.media, s.world), monster_surface);
}

TEST(MainLoop, ARunRestartedBeforeAnyGameOverFrameStillCountsForTheHighScore) {
    const struct {
        double score, high_before, high_after;
    } cases[] = {{12.34, 3, 12.34}, {2.5, 3, 3}, {3, 3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "score " << c.score << ", best " << c.high_before);
        QuietGame quiet;
        GameState& s = quiet.state;
        end_the_run(s);  // as the collision test leaves it: no game-over frame yet
        s.world.score = c.score;
        s.world.high_score = c.high_before;
        push_key(SDLK_SPACE);
        handle_pending(s);
        EXPECT_TRUE(s.world.game_active);
        EXPECT_EQ(s.world.high_score, c.high_after);
    }
}

TEST(MainLoop, TwoPressesOnGameOverRestartThenFlap) {
    QuietGame quiet;
    GameState& s = quiet.state;
    end_the_run(s);
    push_key(SDLK_SPACE);
    push_key(SDLK_SPACE, false);
    push_key(SDLK_SPACE);
    // Through the whole loop pass: both presses, then this frame's shark step
    // adds gravity to the flap.
    std::vector<SDL_Event> batch;
    ASSERT_EQ(loop_once(s, batch), LoopStep::go_on);
    EXPECT_TRUE(s.world.game_active);
    EXPECT_DOUBLE_EQ(s.world.shark_speed, -5 + s.rules.tuning.gravity);
    EXPECT_DOUBLE_EQ(s.world.score, 0.01);
}

TEST(MainLoop, CloseQuitsAtOnceWithNothingAfterItHandled) {
    struct Case {
        std::string name;
        void (*push_close)();
    };
    const Case cases[] = {
        {"window close", push_window_close},
        {"quit", [] {
             SDL_Event quit{};
             quit.type = SDL_QUIT;
             SDL_PushEvent(&quit);
         }},
    };
    for (const Case& c : cases) {
        for (const bool in_play : {true, false}) {
            SCOPED_TRACE(c.name + (in_play ? ", in play" : ", on game over"));
            QuietGame quiet;
            GameState& s = quiet.state;
            if (!in_play) end_the_run(s);
            push_user_event(s.platform.timer_events[Tick::coral_sway]);  // before the close: handled
            c.push_close();
            push_key(SDLK_SPACE);  // behind it: not handled
            push_user_event(s.platform.timer_events[Tick::shark_swim]);
            const Snapshot before = snapshot(s);
            std::vector<SDL_Event> batch;
            EXPECT_EQ(loop_once(s, batch), LoopStep::quit);
            Snapshot expected = before;
            expected.floor_index = 1;
            // No flap or restart, no shark frame, and the frame did not run.
            expect_unchanged(snapshot(s), expected);
        }
    }
}

TEST(MainLoop, EachTimerIsArmedWithItsOwnPeriod) {
    MediaFolder media;
    std::map<std::uint32_t, std::vector<std::uint32_t>> periods;  // by event type
    HeadlessGame game(media.path, 1, [&](RepeatingTimers& timers, std::uint32_t type, std::uint32_t period_ms) {
        periods[type].push_back(period_ms);
        return arm_game_clock_timer(timers, type, period_ms);
    });
    const TimerEvents& events = game.state.platform.timer_events;
    using Periods = std::vector<std::uint32_t>;
    EXPECT_EQ(periods.size(), 4u);
    EXPECT_EQ(periods[events[Tick::shark_swim]], Periods{200});
    EXPECT_EQ(periods[events[Tick::coral_sway]], Periods{500});
    EXPECT_EQ(periods[events[Tick::monster_bite]], Periods{200});
    EXPECT_EQ(periods[events[Tick::spawn]], Periods{1200});
}

// The frames, counted from 1, whose batch holds an event of each timer.
using TickFrames = std::map<Tick, std::vector<int>>;

// Runs `frames` frames through the game's own loop, a space every 100
// frames from frame 50 (the shark then swings between about 512 and 637),
// calling `before_frame`
// with the frame's number first; notes the frames in which each timer's
// event arrived.
template <typename BeforeFrame>
TickFrames run_with_ticks(GameState& s, int frames, BeforeFrame before_frame) {
    TickFrames ticks;
    std::vector<SDL_Event> batch;
    for (int frame = 1; frame <= frames; ++frame) {
        before_frame(frame);
        if (frame % 100 == 50) push_key(SDLK_SPACE);
        EXPECT_EQ(loop_once(s, batch), LoopStep::go_on);
        for (const SDL_Event& e : batch)
            if (const std::optional<Tick> tick = s.platform.timer_events.tick_of(e.type)) ticks[*tick].push_back(frame);
    }
    return ticks;
}

// The timers run on the game's clock, 8 ms a frame: a timer is due in the
// frame before which the clock reads a whole number of its periods.
TEST(MainLoop, StartUpArmsTheFourTimersOnTheGameClock) {
    MediaFolder media;
    HeadlessGame game(media.path);  // timers armed as the game arms them
    const TickFrames ticks = run_with_ticks(game.state, 151, [](int) {});
    const std::vector<int> every_200_ms{26, 51, 76, 101, 126, 151};
    EXPECT_EQ(ticks.at(Tick::shark_swim), every_200_ms);
    EXPECT_EQ(ticks.at(Tick::monster_bite), every_200_ms);
    EXPECT_EQ(ticks.at(Tick::coral_sway), (std::vector<int>{64, 126}));  // at 504 and 1000 ms
    EXPECT_EQ(ticks.at(Tick::spawn), std::vector<int>{151});
}

// A game whose thread is held for 3 s in the middle of a run (as Windows
// holds it while the title bar is dragged) goes on where it stood: no frame
// takes two events of one timer, and the run is the one an unheld game of
// the same seed plays.
TEST(MainLoop, AHeldLoopGoesOnWhereItStoodWithoutABurst) {
    constexpr int kHeldBefore = 200;  // a hook pair on its way, the next due
    const auto play = [](bool held, TickFrames& ticks) {
        MediaFolder media;
        HeadlessGame game(media.path);
        GameState& s = game.state;
        ticks = run_with_ticks(s, 400, [&](int frame) {
            if (!held || frame != kHeldBefore) return;
            EXPECT_TRUE(s.world.game_active && !s.world.hook_list.empty()) << "not in the middle of a run";
            std::this_thread::sleep_for(std::chrono::seconds(3));
        });
        return snapshot(s);
    };
    TickFrames held_ticks, unheld_ticks;
    const Snapshot held = play(true, held_ticks);
    const Snapshot unheld = play(false, unheld_ticks);
    for (const auto& [tick, frames] : held_ticks) {
        SCOPED_TRACE(timer_of(tick).name);
        EXPECT_EQ(std::adjacent_find(frames.begin(), frames.end()), frames.end()) << "two events in one frame";
        EXPECT_EQ(frames, unheld_ticks[tick]);
    }
    EXPECT_EQ(held_ticks.size(), 4u);
    EXPECT_TRUE(held.game_active);
    expect_unchanged(held, unheld);
}

}  // namespace
