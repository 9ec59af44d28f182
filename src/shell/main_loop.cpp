/*
 * Turns pending events into state changes and then runs one frame of rules and drawing, either in
 * a loop of its own or from the browser's frame callback. Both ways share the same path: the
 * events are taken as one batch, dispatched in order, the drawing target is chosen, and the frame
 * is run and presented. The browser path may run several frames per callback and presents only the
 * last. A quit travels back up as a LoopStep and stops everything after it.
 */
#include "shell/main_loop.h"

#include "scoring/score.h"
#include "shell/controllers.h"
#include "shell/platform.h"
#include "shell/timers.h"
#include "shell/window_view.h"
#include "world/collision.h"
#include "world/coral_floor.h"
#include "world/hooks.h"
#include "world/monsters.h"
#include "world/passed_obstacles.h"
#include "world/shark.h"
#include "world/spawner.h"

#include <memory>

namespace {

bool is_window_close(const SDL_Event& event) {
    return event.type == SDL_QUIT ||
           (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}

bool is_space_press(const SDL_Event& event) {
    // A held key's auto-repeat is not a new press.
    return event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == SDLK_SPACE;
}

void play_frame(GameState& state) {
    shark_step(state);
    // Tested against the obstacles where the previous frame left them, before they move below. A
    // hit clears game_active, yet the rest of this frame still runs, so the obstacles are drawn
    // and the score grows once more.
    state.game_active = check_collision(state, state.hook_list, state.monster_list);
    const int shark_reach = shark_leftmost_edge(state);
    state.hook_list = forget_passed(move_hooks(std::move(state.hook_list)), shark_reach);
    draw_hooks(state, state.hook_list);
    state.monster_list = forget_passed(move_monster(std::move(state.monster_list)), shark_reach);
    draw_monsters(state, state.monster_list);
    score_display(state, "main_game");
    state.score += kScorePerFrame;
}

void game_over_frame(GameState& state) {
    draw_at(*state.screen, *state.game_over_surface, state.game_over_rect);
    // Updated before the text is drawn, so a new best shows at once. Repeating it every frame
    // changes nothing, since the score stands still here.
    state.high_score = update_score(state.score, state.high_score);
    score_display(state, "game_over");
}

}  // namespace

void take_events(std::vector<SDL_Event>& batch) {
    SDL_PumpEvents();
    // Counts without removing, so the batch can be sized first. An error comes back negative and
    // is treated as an empty batch.
    const int pending = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    batch.resize(static_cast<std::size_t>(pending > 0 ? pending : 0));
    if (batch.empty()) return;
    const int taken = SDL_PeepEvents(batch.data(), pending, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    batch.resize(static_cast<std::size_t>(taken > 0 ? taken : 0));
}

// The animation indexes, the floor position and frames_run are left alone, so they carry on across
// runs.
void restart_run(GameState& state) {
    // A run that ended and is restarted before any game-over frame still
    // counts toward the high score.
    state.high_score = update_score(state.score, state.high_score);
    state.game_active = true;
    state.hook_list.clear();
    state.monster_list.clear();
    set_centre(state.shark_rect, kSharkX, kSharkStartY);
    state.shark_movement = 0;
    state.score = 0;
}

void press_space(GameState& state) {
    // The flap test comes first, so a press that restarts does not also flap.
    if (state.game_active) flap(state);
    if (!state.game_active) restart_run(state);
}

LoopStep dispatch_event(GameState& state, const SDL_Event& event) {
    if (is_window_close(event)) return LoopStep::quit;
    if (is_space_press(event) || is_controller_press(event)) {
        press_space(state);
    } else if (is_controller_change(event)) {
        track_controller(state.controllers, event);
    } else if (event.type == state.events.sharkflap) {
        advance_shark_frame(state);
    } else if (event.type == state.events.coralevent) {
        advance_coral_frame(state);
    } else if (event.type == state.events.spawnsomething) {
        spawn_something(state);
    } else if (event.type == state.events.monsterbite) {
        advance_monster_frame(state);
    }
    return LoopStep::go_on;
}

void run_frame(GameState& state) {
    draw_at(*state.screen, *state.bg_surface, 0, 0);
    if (state.game_active)
        play_frame(state);
    else
        game_over_frame(state);
    // Drawn last, so the floor lies over the obstacles and the game-over screen alike.
    floor_step(state);
}

LoopStep run_unshown_frame(GameState& state, std::vector<SDL_Event>& batch) {
    take_events(batch);
    for (const SDL_Event& event : batch)
        if (dispatch_event(state, event) == LoopStep::quit) return LoopStep::quit;
    // Must precede run_frame, which draws through state.screen.
    choose_frame_target(state);
    run_frame(state);
    return LoopStep::go_on;
}

LoopStep loop_once(GameState& state, std::vector<SDL_Event>& batch) {
    if (run_unshown_frame(state, batch) == LoopStep::quit) return LoopStep::quit;
    present_frame(state);
    return LoopStep::go_on;
}

LoopStep run_due_frames(GameState& state, FrameSchedule& schedule, std::vector<SDL_Event>& batch, double now_ms) {
    const int due = take_due_frames(schedule, now_ms);
    for (int frame = 1; frame <= due; ++frame) {
        // The clock is read before the count goes up: the first frame sees 0 ms, and the one
        // starting with frames_run at 25 sees 200 ms.
        post_due_timer_events(state.timers, game_clock_ms(schedule));
        ++schedule.frames_run;
        // With three frames due, the first two run unshown and the third is presented; with none
        // due, nothing runs.
        const bool shown = frame == due;
        if (shown) tell_page_frames_run(schedule.frames_run);
        if ((shown ? loop_once(state, batch) : run_unshown_frame(state, batch)) == LoopStep::quit) return LoopStep::quit;
    }
    return LoopStep::go_on;
}

namespace {

// What the browser's frame callback works on, kept on the heap.
struct PageLoop {
    GameState state;
    FrameSchedule schedule;
    std::vector<SDL_Event> batch;
};

}  // namespace

void run_main_loop(GameState& state) {
    if (browser_drives_the_frame()) {
        // The state is moved out of the caller's object, and the callback's shared pointer keeps
        // it alive.
        auto page = std::make_shared<PageLoop>(PageLoop{std::move(state), {}, {}});
        hand_frames_to_browser([page](double now_ms) {
            return run_due_frames(page->state, page->schedule, page->batch, now_ms) == LoopStep::go_on;
        });
        return;
    }
    std::vector<SDL_Event> batch;
    while (loop_once(state, batch) == LoopStep::go_on) pace_frame(state.clock);
}
