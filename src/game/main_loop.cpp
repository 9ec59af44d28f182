/*
 * Runs the game frame by frame: the waiting SDL events are dispatched, the rules are applied, and
 * a shown frame is then drawn and presented. A quit travels as a LoopStep from dispatch_event
 * through run_frame to the loop in charge. That is either the browser's callback, which may run
 * several frames in one call, or a plain loop that shows each frame and lets the pacer space them.
 */
#include "game/main_loop.h"

#include "game/frame_picture.h"
#include "game/run_rules.h"
#include "shell/frame_pacer.h"
#include "shell/platform.h"
#include "shell/timers.h"
#include "view/window_view.h"
#include "world/coral_floor.h"
#include "world/monsters.h"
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

}  // namespace

// Empties the queue into the batch in one go, reusing its storage between frames. SDL_PeepEvents
// does not gather input itself, so the pump has to come first. An event posted while the batch is
// being handled waits for the next frame.
void take_events(std::vector<SDL_Event>& batch) {
    SDL_PumpEvents();
    const int pending = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    batch.resize(static_cast<std::size_t>(pending > 0 ? pending : 0));
    if (batch.empty()) return;
    const int taken = SDL_PeepEvents(batch.data(), pending, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    // The take can bring fewer events than were counted, or -1 on an error; the batch is cut to
    // what was really filled.
    batch.resize(static_cast<std::size_t>(taken > 0 ? taken : 0));
}

// The timer event types are registered at run time, so they are compared one by one and cannot be
// switch cases.
LoopStep dispatch_event(GameState& state, const SDL_Event& event) {
    if (is_window_close(event)) return LoopStep::quit;
    if (is_space_press(event)) {
        press_space(state);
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

// A quit returns before the rules run and drops the rest of the batch. A frame that is not shown
// still runs its events and rules and still counts in frames_run.
LoopStep run_frame(GameState& state, std::vector<SDL_Event>& batch, bool shown) {
    take_events(batch);
    for (const SDL_Event& event : batch)
        if (dispatch_event(state, event) == LoopStep::quit) return LoopStep::quit;
    const FrameOutcome outcome = run_frame_rules(state);
    ++state.frames_run;
    if (shown) {
        choose_frame_target(state);
        draw_frame(state, outcome);
        // A page reads the count beside the picture it is handed next.
        tell_page_frames_run(state.frames_run);
        present_frame(state);
    }
    return LoopStep::go_on;
}

LoopStep loop_once(GameState& state, std::vector<SDL_Event>& batch) { return run_frame(state, batch, true); }

LoopStep run_due_frames(GameState& state, FrameSchedule& schedule, std::vector<SDL_Event>& batch, double now_ms) {
    const int due = take_due_frames(schedule, now_ms);
    // Only the last due frame is drawn. With 3 due, frames 1 and 2 run their rules unseen and
    // frame 3 is shown; with 0 due nothing happens, and events stay queued. Timer events are
    // posted before each frame so that its own batch can pick them up.
    for (int frame = 1; frame <= due; ++frame) {
        post_due_timer_events(state.timers, game_clock_ms(state));
        const bool shown = frame == due;
        if (run_frame(state, batch, shown) == LoopStep::quit) return LoopStep::quit;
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
        // The state is moved out of the caller's object, which must not be used as the game
        // afterwards. std::function needs a callable it can copy, so the lambda holds a shared
        // pointer and its copies work on one PageLoop.
        auto page = std::make_shared<PageLoop>(PageLoop{std::move(state), {}, {}});
        hand_frames_to_browser([page](double now_ms) {
            return run_due_frames(page->state, page->schedule, page->batch, now_ms) == LoopStep::go_on;
        });
        return;
    }
    FramePacer pacer = make_frame_pacer();
    std::vector<SDL_Event> batch;
    while (loop_once(state, batch) == LoopStep::go_on) pace_frame(pacer);
}
