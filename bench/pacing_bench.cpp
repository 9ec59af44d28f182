// Frame pacing: how closely the loop keeps 125 frames a second (8 ms frames)
// and what it costs in CPU, beside a bare SDL loop that sleeps with
// SDL_Delay(8).
//
//   xvfb-run -a -s "-screen 0 1024x800x24" build/default/bench/pacing_bench [seconds-per-loop]
//
// Needs a real window, so an X display (Xvfb will do; give it a 24-bit screen
// at least 765 pixels high, as above, or every present converts colours);
// audio goes to the dummy driver. The loop_once row takes the media from
// HOOKFIN_MEDIA if set, else from the source tree's media/. Three loops run one after the other in one process:
//   bare SDL     poll events, blit the background, SDL_UpdateWindowSurface,
//                SDL_Delay(8)
//   shell        the game's own steps with background-only frames:
//                take_events, draw_at the background, SDL_UpdateWindowSurface,
//                pace_frame
//   loop_once    the real loop pass with the whole game and the pacer, as the
//                game runs it on a desktop, started from the
//                media folder (skipped when the media set is not there); the
//                run ends soon and the game-over frames go on
// For each: mean, median and 99th-percentile interval between frame ends, the
// mean frame rate, and process CPU time per frame. On a busy machine the mean
// suffers from frames whose own work overran 8 ms; the median shows the pacer.
#include "app/start_up.h"
#include "platform/frame_pacer.h"
#include "app/main_loop.h"
#include "platform/sdl_session.h"
#include "rules/playfield.h"
#include "view/picture_rect.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double process_cpu_seconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct Figures {
    std::string name;
    int frames = 0;
    double mean_ms = 0;
    double median_ms = 0;
    double p99_ms = 0;
    double max_ms = 0;
    double cpu_us_per_frame = 0;
};

// Runs `frame` (one whole pass, pacing included) for `seconds`, after a short
// warm-up, and measures the intervals between the ends of the passes.
Figures measure(const std::string& name, double seconds, const std::function<void()>& frame) {
    for (int i = 0; i < 25; ++i) frame();
    std::vector<double> intervals;
    intervals.reserve(static_cast<std::size_t>(seconds * 200));
    const double cpu_start = process_cpu_seconds();
    const Clock::time_point start = Clock::now();
    Clock::time_point previous = start;
    while (previous - start < std::chrono::duration<double>(seconds)) {
        frame();
        const Clock::time_point now = Clock::now();
        intervals.push_back(std::chrono::duration<double, std::milli>(now - previous).count());
        previous = now;
    }
    const double cpu = process_cpu_seconds() - cpu_start;
    Figures f;
    f.name = name;
    f.frames = static_cast<int>(intervals.size());
    double sum = 0;
    for (double v : intervals) sum += v;
    f.mean_ms = sum / f.frames;
    std::vector<double> sorted = intervals;
    std::sort(sorted.begin(), sorted.end());
    f.median_ms = sorted[sorted.size() / 2];
    f.p99_ms = sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(0.99 * static_cast<double>(sorted.size())))];
    f.max_ms = sorted.back();
    f.cpu_us_per_frame = cpu / f.frames * 1e6;
    return f;
}

void print(const Figures& f) {
    std::printf("%-10s %7d %10.3f %10.3f %10.3f %10.3f %9.1f %12.1f\n", f.name.c_str(), f.frames, f.mean_ms,
                f.median_ms, f.p99_ms, f.max_ms, 1000.0 / f.mean_ms, f.cpu_us_per_frame);
}

// A background of the window's format, the size the game's doubled one has.
SurfacePtr make_background(const SDL_Surface& screen) {
    SurfacePtr bg(SDL_CreateRGBSurfaceWithFormat(0, kPlayfieldWidth, kPlayfieldHeight + 1, 32, screen.format->format));
    for (int band = 0; band < 16; ++band) {
        SDL_Rect r{0, band * 48, kPlayfieldWidth, 48};
        SDL_FillRect(bg.get(), &r, SDL_MapRGB(bg->format, 0, static_cast<Uint8>(40 + band * 8), static_cast<Uint8>(120 + band * 6)));
    }
    return bg;
}

bool media_complete(const std::string& dir) {
    static const char* const files[] = {
        "04B_19.ttf", "assets/background.png", "assets/coral1.png", "assets/coral2.png", "assets/shark1.png",
        "assets/shark2.png", "assets/shark3.png", "assets/shark4.png", "assets/shark5.png", "assets/monster1.png",
        "assets/monster2.png", "assets/hook.png", "assets/gameoverscreen.png", "sound/Nope.wav", "sound/sample.wav"};
    for (const char* f : files)
        if (!std::filesystem::exists(std::filesystem::path(dir) / f)) return false;
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 4.0;
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "pacing_bench: needs an X display; run it as: xvfb-run -a -s \"-screen 0 1024x800x24\" %s\n",
                     argv[0]);
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    std::printf("loop        frames    mean ms  median ms     p99 ms     max ms   frames/s  CPU us/frame\n");
    std::vector<Figures> results;
    {
        SdlSession platform;
        WindowPtr window(SDL_CreateWindow("Hookfin pacing", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          kPlayfieldWidth, kPlayfieldHeight, SDL_WINDOW_SHOWN));
        if (!window) {
            std::fprintf(stderr, "pacing_bench: no window: %s\n", SDL_GetError());
            return 1;
        }
        SDL_Surface* screen = SDL_GetWindowSurface(window.get());
        SurfacePtr bg = make_background(*screen);

        results.push_back(measure("bare SDL", seconds, [&] {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
            }
            SDL_BlitSurface(bg.get(), nullptr, screen, nullptr);
            SDL_UpdateWindowSurface(window.get());
            SDL_Delay(8);
        }));
        print(results.back());

        FramePacer clock = make_frame_pacer();
        std::vector<SDL_Event> batch;
        results.push_back(measure("shell", seconds, [&] {
            take_events(batch);
            draw_at(*screen, *bg, 0, 0);
            SDL_UpdateWindowSurface(window.get());
            pace_frame(clock);
        }));
        print(results.back());
    }

    const char* env_media = std::getenv("HOOKFIN_MEDIA");
    const std::string media = env_media != nullptr ? env_media : HOOKFIN_MEDIA_DIR;
    if (media_complete(media)) {
        if (chdir(media.c_str()) != 0) return 1;
        SdlSession platform;
        GameState state = start_up(1);
        int w = 0, h = 0;
        SDL_GetWindowSize(state.platform.window.get(), &w, &h);
        std::printf("loop_once window %d x %d\n", w, h);  // larger on a scaled display
        FramePacer pacer = make_frame_pacer();
        std::vector<SDL_Event> batch;
        results.push_back(measure("loop_once", seconds, [&] {
            loop_once(state, batch);
            pace_frame(pacer);
        }));
        print(results.back());
    } else {
        std::printf("loop_once  skipped: no complete media set in %s (set HOOKFIN_MEDIA)\n", media.c_str());
    }

    const Figures& bare = results[0];
    const Figures& shell = results[1];
    const double rate = 1000.0 / shell.mean_ms;
    const double cpu_ratio = shell.cpu_us_per_frame / bare.cpu_us_per_frame;
    std::printf("\nshell: %.1f frames/s (target >= %.1f): %s; CPU/frame %.2f x bare (target <= 1.5): %s\n", rate,
                0.98 * 125, rate >= 0.98 * 125 ? "met" : "MISSED", cpu_ratio, cpu_ratio <= 1.5 ? "met" : "MISSED");
    return 0;
}
