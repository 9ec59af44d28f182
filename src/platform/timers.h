// The game's four repeating timers, each posting an event into the queue
// before the frame in which it is due. They run on the game's own clock,
// which stands still while no frames run: a loop held up (a window dragged
// on Windows, a hidden page) goes on where it stood, and a frame never takes
// two events of one timer. The game only ever sees the events.
#pragma once

#include "rules/step.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

// The four timers, each once, in the order start-up arms them: the tick it
// brings, its name in an error line, its period.
struct TimerSpec {
    Tick tick;
    const char* name;
    std::uint32_t period_ms;
};
constexpr TimerSpec kTimers[] = {
    {Tick::coral_sway, "CORALEVENT", kCoralSwayPeriodMs},
    {Tick::shark_swim, "SHARKFLAP", kSharkSwimPeriodMs},
    {Tick::monster_bite, "MONSTERBITE", kMonsterBitePeriodMs},
    {Tick::spawn, "SPAWNSOMETHING", kSpawnPeriodMs},
};
constexpr int kTimerCount = static_cast<int>(std::size(kTimers));

// The user event type each timer posts, by its tick.
struct TimerEvents {
    std::array<std::uint32_t, kTimerCount> types{};
    std::uint32_t operator[](Tick tick) const { return types[static_cast<std::size_t>(tick)]; }
    // The tick an event type brings, if it is one of the four.
    std::optional<Tick> tick_of(std::uint32_t type) const {
        for (const TimerSpec& timer : kTimers)
            if (type == (*this)[timer.tick]) return timer.tick;
        return std::nullopt;
    }
};

// Every tick has one row: the ticks number the rows' event types
// (TimerEvents), so each lies below kTimerCount and none comes twice.
constexpr bool every_tick_once_in(const TimerSpec (&timers)[kTimerCount]) {
    for (int row = 0; row < kTimerCount; ++row) {
        const int tick = static_cast<int>(timers[row].tick);
        if (tick < 0 || tick >= kTimerCount) return false;
        for (int other = 0; other < row; ++other)
            if (timers[other].tick == timers[row].tick) return false;
    }
    return true;
}
static_assert(every_tick_once_in(kTimers), "each tick needs exactly one row in kTimers");

// The table's entry for a tick; a tick without one (a new Tick not yet in
// kTimers) is refused where it is asked for. Not constexpr: GCC 10, which
// builds the portable Linux archives against an older C library, refuses a
// constexpr function that ends in a throw.
inline const TimerSpec& timer_of(Tick tick) {
    for (const TimerSpec& timer : kTimers)
        if (timer.tick == tick) return timer;
    throw std::out_of_range("a tick without a timer in kTimers");
}

// A repeating timer on the game's clock: due once for every period that has
// ended by the clock, the first one full period after arming.
struct GameClockTimer {
    std::uint32_t event_type = 0;
    std::uint32_t period_ms = 0;
    std::uint64_t next_due_ms = 0;  // by the game's clock
};

// The timers armed.
struct RepeatingTimers {
    std::vector<GameClockTimer> on_game_clock;
};

// Arms a timer on the game's own clock, which reads 0 at start-up: it posts
// an event of `event_type` every `period_ms`, the first one full period
// after arming.
void arm_game_clock_timer(RepeatingTimers& timers, std::uint32_t event_type, std::uint32_t period_ms);
// How many of the timer's periods have ended by `clock_ms`; they are taken
// off it, so each is counted once.
int take_due_ticks(GameClockTimer& timer, std::uint64_t clock_ms);
// Posts the event of every timer once for each of its periods that has
// ended by `clock_ms`.
void post_due_timer_events(RepeatingTimers& timers, std::uint64_t clock_ms);
// How start-up arms its timers: arm_game_clock_timer in the game; a test may
// arm silent ones, or note what is armed. Arming cannot fail.
using TimerArming = std::function<void(RepeatingTimers& timers, std::uint32_t event_type, std::uint32_t period_ms)>;
