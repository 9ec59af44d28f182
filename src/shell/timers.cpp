/*
 * Carries the event type inside the timer callback's pointer parameter, so a tick needs no
 * allocated state that would have to outlive the timer.
 */
#include "shell/timers.h"

namespace {

Uint32 post_timer_event(Uint32 interval, void* param) {
    SDL_Event event{};
    event.type = static_cast<Uint32>(reinterpret_cast<std::uintptr_t>(param));
    SDL_PushEvent(&event);
    // SDL repeats after the returned interval; 0 would stop the timer.
    return interval;
}

}  // namespace

TimerHandle arm_repeating_timer(std::uint32_t event_type, std::uint32_t period_ms) {
    void* param = reinterpret_cast<void*>(static_cast<std::uintptr_t>(event_type));
    return TimerHandle(SDL_AddTimer(period_ms, post_timer_event, param));
}
