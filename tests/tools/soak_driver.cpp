// Plays the real loop headless and unpaced with a scripted player: runs that
// thread the hooks for a while, then give up or flap wildly, deaths, restarts,
// stray keys and auto-repeats, and the four timer ticks at their periods in
// frame time. Used three ways:
//   - under valgrind for a few thousand frames (memory errors, leaks at exit);
//   - as the hour-long soak: 450,000 frames, resident memory compared between
//     the first 7,500 frames and the end;
//   - every frame, whatever the length: the obstacle lists hold only hooks and
//     monsters that can still be seen or hit.
//
//   soak_driver --media DIR [--frames N] [--seed S] [--rss-slack-kib K]
//               [--min-runs R]
// Exits 0 when every check held, 1 (with the reason on stderr) otherwise.
#include "app/start_up.h"
#include "platform/sdl_session.h"
#include "view/picture_rect.h"
#include "app/main_loop.h"
#include "support/test_support.h"
#include "rules/shark.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <string>

namespace {

struct Options {
    std::string media;
    long frames = 3000;
    std::uint32_t seed = 20240611;
    std::optional<long> rss_slack_kib;  // compare resident memory when given
    long min_runs = 3;
};

constexpr long kBaselineFrame = 7500;  // one minute of play at the frame cap
constexpr int kFrameMs = 8;

[[noreturn]] void usage(const char* why) {
    std::fprintf(stderr, "soak_driver: %s\n", why);
    std::fprintf(stderr, "usage: soak_driver --media DIR [--frames N] [--seed S] [--rss-slack-kib K] [--min-runs R]\n");
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) usage(("missing value after " + arg).c_str());
        const char* value = argv[++i];
        if (arg == "--media")
            o.media = value;
        else if (arg == "--frames")
            o.frames = std::atol(value);
        else if (arg == "--seed")
            o.seed = static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10));
        else if (arg == "--rss-slack-kib")
            o.rss_slack_kib = std::atol(value);
        else if (arg == "--min-runs")
            o.min_runs = std::atol(value);
        else
            usage(("unknown option " + arg).c_str());
    }
    if (o.media.empty()) usage("--media is required");
    if (o.frames <= 0) usage("--frames must be positive");
    return o;
}

long resident_kib() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// True on the frame in which a timer of `period_ms` would fire, counting
// every frame as the capped 8 ms.
bool fires(long frame, std::uint32_t period_ms) {
    return frame > 0 && (frame * kFrameMs) / period_ms != ((frame - 1) * kFrameMs) / period_ms;
}

// The scripted player. In a run it steers through the gap of the next hook
// pair for a planned number of frames, then either stops flapping or flaps
// far too often; on the game-over screen it waits a while and presses space.
struct Player {
    std::mt19937 rng;
    long run_frames = 0;     // frames of the current run so far
    long skilled_for = 0;    // frames the player still tries
    bool wild = false;       // after giving up: flap every few frames
    long over_frames = 0;    // frames on the game-over screen so far
    long wait_before_restart = 0;

    explicit Player(std::uint32_t seed) : rng(seed) { plan_run(); }

    long uniform(long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(rng); }

    void plan_run() {
        run_frames = 0;
        skilled_for = uniform(50, 1500);
        wild = uniform(0, 3) == 0;
    }

    // Where the shark's centre may fall to before it flaps again.
    static int flap_line(const GameState& state) {
        const ScreenRect& shark = state.world.shark_rect;
        // Hooks come in pairs, the lower one first; the lists keep spawn order.
        for (std::size_t i = 0; i + 1 < state.world.hook_list.size(); i += 2) {
            const ScreenRect& lower = state.world.hook_list[i];
            if (rect_right(lower) <= rect_left(shark)) continue;
            return rect_top(lower) - shark.h / 2 - 12;
        }
        return 450;
    }

    void act(const GameState& state) {
        if (state.world.game_active) {
            over_frames = 0;
            ++run_frames;
            bool press = false;
            if (run_frames < skilled_for)
                press = state.world.shark_speed > 0 && rect_centre_y(state.world.shark_rect) > flap_line(state);
            else if (wild)
                press = run_frames % 6 == 0;
            if (press) {
                push_key(SDLK_SPACE, true, false);
                push_key(SDLK_SPACE, false, false);
            }
        } else {
            // Sometimes at once: the restart then comes before any game-over frame.
            if (over_frames == 0) wait_before_restart = uniform(0, 5) == 0 ? 0 : uniform(1, 120);
            if (over_frames++ >= wait_before_restart) {
                push_key(SDLK_SPACE, true, false);
                // Now and then a second press in the same frame: it flaps.
                if (uniform(0, 7) == 0) push_key(SDLK_SPACE, true, false);
                push_key(SDLK_SPACE, false, false);
                plan_run();
            }
        }
        // Noise the game must ignore: other keys, releases, auto-repeats.
        switch (uniform(0, 60)) {
        case 0: push_key(SDLK_SPACE, true, true); break;
        case 1: push_key(SDLK_a, true, false); break;
        case 2: push_key(SDLK_RETURN, false, false); break;
        case 3: push_key(SDLK_UP, true, true); break;
        default: break;
        }
    }
};

struct Tally {
    long runs = 1;
    long deaths = 0;
    long restarts = 0;
    long restarts_before_game_over_frame = 0;
    std::size_t most_hooks = 0;
    std::size_t most_monsters = 0;
};

// Every obstacle in the lists can still be seen or hit: its right edge lies
// right of both the window's left side and the left edge of the shark's box
// in its widest frame (the box is re-made from the next frame at each tick).
bool lists_hold_only_what_matters(const GameState& state, long frame) {
    int reach = 0;
    for (const SurfacePtr& shark_frame : state.media.shark_frames)
        reach = std::min(reach, rect_left(rect_from_centre(*shark_frame, state.rules.tuning.shark_x, 0)));
    for (const auto* list : {&state.world.hook_list, &state.world.monster_list}) {
        for (const ScreenRect& r : *list) {
            if (rect_right(r) <= reach) {
                std::fprintf(stderr,
                             "soak_driver: frame %ld: a %s with right edge %d is kept although nothing left of %d "
                             "can matter\n",
                             frame, list == &state.world.hook_list ? "hook" : "monster", rect_right(r), reach);
                return false;
            }
        }
    }
    return true;
}

int run(const Options& o) {
    if (chdir(o.media.c_str()) != 0) {
        std::fprintf(stderr, "soak_driver: cannot enter %s\n", o.media.c_str());
        return 1;
    }
    SdlSession platform;
    GameState state = start_up(o.seed);
    // The ticks come from the script, at their periods in frame time.
    state.platform.timers = RepeatingTimers{};
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    long death_sounds = 0;
    long monster_sounds = 0;
    state.platform.start_sound = [&](Mix_Chunk& sound) {
        if (&sound == state.media.death_sound.get()) ++death_sounds;
        if (&sound == state.media.monster_sound.get()) ++monster_sounds;
    };

    Player player(o.seed ^ 0x5eaf00dU);
    Tally tally;
    long baseline_kib = 0;
    std::vector<SDL_Event> batch;
    const auto started = std::chrono::steady_clock::now();
    bool was_active = state.world.game_active;
    bool game_over_frame_seen = false;

    for (long frame = 0; frame < o.frames; ++frame) {
        if (fires(frame, kSharkSwimPeriodMs)) push_user_event(state.platform.timer_events[Tick::shark_swim]);
        if (fires(frame, kCoralSwayPeriodMs)) push_user_event(state.platform.timer_events[Tick::coral_sway]);
        if (fires(frame, kSpawnPeriodMs)) push_user_event(state.platform.timer_events[Tick::spawn]);
        if (fires(frame, kMonsterBitePeriodMs)) push_user_event(state.platform.timer_events[Tick::monster_bite]);
        player.act(state);

        if (loop_once(state, batch) != LoopStep::go_on) {
            std::fprintf(stderr, "soak_driver: frame %ld: the loop quit without a close\n", frame);
            return 1;
        }

        if (was_active && !state.world.game_active) {
            ++tally.deaths;
            game_over_frame_seen = false;
        }
        if (!was_active && !state.world.game_active) game_over_frame_seen = true;
        if (!was_active && state.world.game_active) {
            ++tally.restarts;
            ++tally.runs;
            if (!game_over_frame_seen) ++tally.restarts_before_game_over_frame;
        }
        was_active = state.world.game_active;

        if (!lists_hold_only_what_matters(state, frame)) return 1;
        tally.most_hooks = std::max(tally.most_hooks, state.world.hook_list.size());
        tally.most_monsters = std::max(tally.most_monsters, state.world.monster_list.size());
        if (frame + 1 == kBaselineFrame) baseline_kib = resident_kib();
    }
    const long end_kib = resident_kib();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // The player closes the window; the loop must answer with quit.
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(state.platform.window.get());
    SDL_PushEvent(&close);
    const bool quit = loop_once(state, batch) == LoopStep::quit;

    std::printf(
        "frames %ld in %.1f s (%.0f frames/s): runs %ld, deaths %ld (death sounds %ld), restarts %ld "
        "(%ld before any game-over frame), monster sounds %ld, longest lists: %zu hooks, %zu monsters\n",
        o.frames, seconds, static_cast<double>(o.frames) / seconds, tally.runs, tally.deaths, death_sounds,
        tally.restarts, tally.restarts_before_game_over_frame, monster_sounds, tally.most_hooks,
        tally.most_monsters);

    int status = 0;
    if (!quit) {
        std::fprintf(stderr, "soak_driver: the loop did not quit on a window close\n");
        status = 1;
    }
    if (tally.runs < o.min_runs || death_sounds == 0 || tally.deaths == death_sounds) {
        // The script must reach deaths by hooks and monsters and by the bounds.
        std::fprintf(stderr, "soak_driver: the script played too little: %ld runs (wanted %ld), %ld deaths, %ld "
                             "with a death sound\n",
                     tally.runs, o.min_runs, tally.deaths, death_sounds);
        status = 1;
    }
    if (o.rss_slack_kib) {
        if (o.frames < kBaselineFrame) {
            std::fprintf(stderr, "soak_driver: too few frames for a memory baseline\n");
            return 1;
        }
        const long grown = end_kib - baseline_kib;
        std::printf("resident memory: %ld KiB after %ld frames, %ld KiB after %ld frames (%+ld KiB)\n",
                    baseline_kib, kBaselineFrame, end_kib, o.frames, grown);
        if (std::labs(grown) > *o.rss_slack_kib) {
            std::fprintf(stderr, "soak_driver: resident memory moved by %ld KiB, more than %ld KiB\n", grown,
                         *o.rss_slack_kib);
            status = 1;
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    try {
        return run(options);
    } catch (const StartupError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
