#include "shell/timers.h"

#include "shell/platform.h"

namespace {

Uint32 post_timer_event(Uint32 interval, void* param) {
    SDL_Event event{};
    event.type = static_cast<Uint32>(reinterpret_cast<std::uintptr_t>(param));
    SDL_PushEvent(&event);
    return interval;
}

}  // namespace

TimerHandle arm_repeating_timer(std::uint32_t event_type, std::uint32_t period_ms) {
    if (browser_drives_the_frame()) return arm_game_clock_timer(event_type, period_ms);
    void* param = reinterpret_cast<void*>(static_cast<std::uintptr_t>(event_type));
    return TimerHandle(SDL_AddTimer(period_ms, post_timer_event, param));
}

TimerHandle arm_game_clock_timer(std::uint32_t event_type, std::uint32_t period_ms) {
    return TimerHandle(event_type, period_ms, period_ms);
}

void post_due_timer_events(std::array<TimerHandle, 4>& timers, std::uint64_t clock_ms) {
    for (TimerHandle& timer : timers) {
        if (timer.period_ms == 0) continue;
        for (; timer.next_due_ms <= clock_ms; timer.next_due_ms += timer.period_ms) {
            SDL_Event event{};
            event.type = timer.event_type;
            SDL_PushEvent(&event);
        }
    }
}
