/*
 * Turns the game clock's progress into SDL events: each armed timer keeps its next due time, which
 * moves on as its periods are counted.
 */
#include "platform/timers.h"

#include <SDL.h>

void arm_game_clock_timer(RepeatingTimers& timers, std::uint32_t event_type, std::uint32_t period_ms) {
    timers.on_game_clock.push_back(GameClockTimer{event_type, period_ms, period_ms});
}

int take_due_ticks(GameClockTimer& timer, std::uint64_t clock_ms) {
    int due = 0;
    // With period 100, next due 100 and clock 250, two are due and 300 comes next. A zero period
    // would loop forever, so it yields none.
    for (; timer.period_ms != 0 && timer.next_due_ms <= clock_ms; timer.next_due_ms += timer.period_ms) ++due;
    return due;
}

void post_due_timer_events(RepeatingTimers& timers, std::uint64_t clock_ms) {
    for (GameClockTimer& timer : timers.on_game_clock) {
        for (int tick = take_due_ticks(timer, clock_ms); tick > 0; --tick) {
            SDL_Event event{};
            event.type = timer.event_type;
            SDL_PushEvent(&event);
        }
    }
}
