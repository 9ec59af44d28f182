// The cost of one whole pass of the game's loop in play (events, shark,
// collision, hooks, monsters, score text, floor, the present to the dummy
// driver; no pacing) with three to four
// hook pairs and a monster on screen, beside one plain blit of the
// background; and the frame cost after 1,000 and after 100,000 frames of a
// long run with flaps. Runs headless on the dummy drivers with the real media.
//
//   build/default/bench/world_frame_bench
//
// Targets: PlayFrame <= 3 x BackgroundBlit; LongRun/100000 within 1.1 x of
// LongRun/1000.
#include "app/start_up.h"
#include "platform/sdl_session.h"
#include "app/main_loop.h"
#include "rules/obstacles.h"
#include "view/picture_rect.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// One game, started once for the whole run, as the program starts it.
struct BenchGame {
    BenchGame() {
        if (chdir(HOOKFIN_MEDIA_DIR) != 0) {
            std::perror(HOOKFIN_MEDIA_DIR);
            std::exit(1);
        }
        platform = std::make_unique<SdlSession>();
        // The bench feeds its own ticks: the timers are armed with a period
        // no run lasts, so none posts in between.
        state = start_up(7, [](RepeatingTimers& timers, std::uint32_t type, std::uint32_t /*period_ms*/) {
            return arm_game_clock_timer(timers, type, 24u * 60u * 60u * 1000u);
        });
        state.platform.start_sound = [](Mix_Chunk&) {};
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    std::unique_ptr<SdlSession> platform;
    GameState state;
};

BenchGame& game() {
    static BenchGame instance;
    return instance;
}

void BM_BackgroundBlit(benchmark::State& bench) {
    GameState& state = game().state;
    for (auto _ : bench) {
        draw_at(*state.presenter.draw_target, *state.media.bg_surface, 0, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BackgroundBlit);

// Four hook pairs 120 pixels apart (three to four in sight as they move)
// and a monster, the shark tilted in the gap; put back every frame.
// The same set piece, shown (rules, picture, present) or not (rules only):
// a page runs up to five frames a callback and shows only the last.
void play_frame_set_piece(benchmark::State& bench, bool shown) {
    GameState& state = game().state;
    std::vector<ScreenRect> hooks;
    const int levels[] = {600, 500, 400, 500};
    for (int i = 0; i < 4; ++i) {
        const SDL_Surface& hook = *state.media.hook_surface;
        hooks.push_back(rect_from_midtop(hook, 130 + 120 * i, levels[i]));
        hooks.push_back(rect_from_midbottom(hook, 130 + 120 * i, levels[i] - 300));
    }
    const std::vector<ScreenRect> monsters{rect_from_centre(*current_monster_frame(state.media, state.world), 300, 400)};
    const ScreenRect shark = rect_from_centre(*current_shark_frame(state.media, state.world), 100, 350);
    std::vector<SDL_Event> batch;
    for (auto _ : bench) {
        state.world.game_active = true;
        state.world.hook_list = hooks;
        state.world.monster_list = monsters;
        state.world.shark_rect = shark;
        state.world.shark_speed = -2.5;
        state.world.score = 123.45;
        run_frame(state, batch, shown);  // the game's own pass, which does not pace
        benchmark::ClobberMemory();
    }
    if (!state.world.game_active) bench.SkipWithError("the set piece ended the run");
}
void BM_PlayFrame(benchmark::State& bench) { play_frame_set_piece(bench, true); }
BENCHMARK(BM_PlayFrame);
void BM_PlayFrameNotShown(benchmark::State& bench) { play_frame_set_piece(bench, false); }
BENCHMARK(BM_PlayFrameNotShown);

// A game-over frame: the picture, both score texts and the floor.
void BM_GameOverFrame(benchmark::State& bench) {
    GameState& state = game().state;
    std::vector<SDL_Event> batch;
    for (auto _ : bench) {
        state.world.game_active = false;
        state.world.score = 123.45;
        state.world.high_score = 678.9;
        loop_once(state, batch);  // the game's own pass, which does not pace
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GameOverFrame);

// A long run played by a perfect player: spawn ticks every 150 frames
// (1200 ms at 8 ms a frame), a flap whenever the shark sinks below 420, and
// a hit simply forgiven so the lists see the whole run.
struct LongRun {
    GameState& state;
    std::vector<SDL_Event> batch;
    long frame = 0;

    void step() {
        if (frame % 150 == 0) {
            SDL_Event tick{};
            tick.type = state.platform.timer_events[Tick::spawn];
            SDL_PushEvent(&tick);
        }
        if (frame % 25 == 0) {
            SDL_Event tick{};
            tick.type = state.platform.timer_events[Tick::shark_swim];
            SDL_PushEvent(&tick);
        }
        if (rect_centre_y(state.world.shark_rect) > 420) {
            SDL_Event press{};
            press.type = SDL_KEYDOWN;
            press.key.keysym.sym = SDLK_SPACE;
            SDL_PushEvent(&press);
        }
        loop_once(state, batch);  // the game's own pass, which does not pace
        state.world.game_active = true;
        ++frame;
    }
};

void BM_LongRun(benchmark::State& bench) {
    GameState& state = game().state;
    state.world.game_active = false;
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&press);  // a fresh run
    LongRun run{state, {}, 0};
    const long warm_up = bench.range(0);
    while (run.frame < warm_up) run.step();
    for (auto _ : bench) run.step();
    bench.counters["hooks"] = static_cast<double>(state.world.hook_list.size());
    bench.counters["monsters"] = static_cast<double>(state.world.monster_list.size());
}
BENCHMARK(BM_LongRun)->Arg(1000)->Arg(100000)->Iterations(30000);

}  // namespace

int main(int argc, char** argv) {
    // Headless: set before SDL starts.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
