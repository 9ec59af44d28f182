#include "app/main_loop.h"

#include "app/sound_arrival.h"
#include "platform/controllers.h"
#include "platform/display_connection.h"
#include "platform/failure_lines.h"
#include "platform/browser_loop.h"
#include "platform/frame_pacer.h"
#include "platform/platform_switches.h"
#include "platform/sound_output.h"
#include "view/between_frames.h"
#include "view/window_fit.h"

#include <memory>
#include <stdexcept>

LoopStep dispatch_event(GameState& state, const SDL_Event& event) {
    if (is_window_close(event)) {
        // SDL's quit also comes when the display's connection fails: no success.
        const std::string lost = lost_display_reason(*state.platform.window);
        if (!lost.empty()) throw std::runtime_error(failure_line("the display went away: " + lost));
        return LoopStep::quit;
    }
    if (is_space_press(event)) {
        press(state.world, state.rules);
    } else if (is_controller_event(event)) {
        if (take_pad_event_as_press(state.platform.controllers, event)) press(state.world, state.rules);
    } else if (is_display_change(event)) {
        // Fitted again by that display's scale and room, as at start-up.
        SDL_Window& window = *state.platform.window;
        if (game_sizes_its_window()) fit_window_to_screen(window, state.platform.read_display_scale(window));
    } else if (is_sound_output_arrival(event)) {
        take_sound_output_arrival(state.media, state.platform.sounds_to_come);
    } else if (const std::optional<Tick> tick = state.platform.timer_events.tick_of(event.type)) {
        const Cues cues = run_tick(state.world, *tick, state.rules);
        play_cues(cues, state.media.death_sound.get(), state.media.monster_sound.get(), state.platform.start_sound);
    }
    return LoopStep::go_on;
}

LoopStep run_frame(GameState& state, std::vector<SDL_Event>& batch, bool shown) {
    post_due_timer_events(state.platform.timers, game_clock_ms(state.world));
    take_events(batch);
    for (const SDL_Event& event : batch)
        if (dispatch_event(state, event) == LoopStep::quit) return LoopStep::quit;
    const FrameStep step = step_world(state.world, state.rules);
    state.last_frames.newest_step = step;
    play_cues(step.cues, state.media.death_sound.get(), state.media.monster_sound.get(), state.platform.start_sound);
    if (shown) show_picture(state, state.world, step);
    return LoopStep::go_on;
}

void show_picture(GameState& state, const World& world, const FrameStep& step) {
    SDL_Window& window = *state.platform.window;
    choose_frame_target(state.presenter, window, state.media.bg_surface->format->format);
    draw_frame(state.scene, *state.presenter.draw_target, state.media, world, step, state.rules.tuning);
    // A page reads the count beside the picture it is handed next.
    tell_page_frames_run(state.world.frames_run);
    present_frame(state.presenter, window);
}

LoopStep loop_once(GameState& state, std::vector<SDL_Event>& batch) {
    if (run_frame(state, batch, true) == LoopStep::quit) return LoopStep::quit;
    // A page cannot close its tab: only the desktop's own loop ends this way.
    if (back_and_start_held(state.platform.controllers, SDL_GetTicks())) return LoopStep::quit;
    return LoopStep::go_on;
}

LoopStep run_due_frames(GameState& state, FrameSchedule& schedule, std::vector<SDL_Event>& batch, double now_ms) {
    if (state.platform.sounds_to_come) take_late_sounds(state);
    const bool first = !schedule.started;
    const int due = take_due_frames(schedule, now_ms);
    LastFrames& last = state.last_frames;
    for (int frame = 1; frame <= due; ++frame) {
        if (frame == due) {
            last.earlier = state.world;
            // Before the first frame, the floor stands where it was made.
            last.earlier_floor_x = first && frame == 1 ? state.world.floor_x_pos : last.newest_step.floor_x;
        }
        if (run_frame(state, batch, false) == LoopStep::quit) return LoopStep::quit;
    }
    // A callback with no frame due still shows the moment it was called
    // at: on a screen faster than 125 pictures a second, no picture repeats.
    const double fraction = shown_fraction(schedule, now_ms);
    FrameStep step = last.newest_step;
    step.floor_x = floor_between(last.earlier_floor_x, step.floor_x, state.rules.tuning.floor_period, fraction);
    show_picture(state, world_between(last.earlier, state.world, fraction), step);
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
