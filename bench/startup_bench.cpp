// Start-up cost and memory beside their references, in a real window.
//
//   startup_bench startup          milliseconds from entry to the first
//                                  presented frame, start-up as the game runs
//                                  it (from the media folder; X display)
//   startup_bench decode           milliseconds to decode the fifteen media
//                                  files alone, the libraries already up
//   startup_bench bare-startup     milliseconds from entry to the first
//                                  presented frame of a bare SDL window
//   startup_bench bare [seconds]   a bare SDL window: blit the background,
//                                  present, SDL_Delay(8); prints its peak
//                                  resident memory (VmHWM) at the end
//
// bench/window_figures.sh runs both beside the game itself.
#include "app/start_up.h"
#include "platform/sdl_session.h"
#include "app/main_loop.h"
#include "view/layout.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const char* const kFiles[] = {"assets/background.png", "assets/coral1.png",   "assets/coral2.png",
                              "assets/shark1.png",     "assets/shark2.png",   "assets/shark3.png",
                              "assets/shark4.png",     "assets/shark5.png",   "assets/monster1.png",
                              "assets/monster2.png",   "assets/hook.png",     "assets/gameoverscreen.png"};

double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

long peak_rss_kib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// One measurement per process: SDL comes up once per process, as in the game.
int startup() {
    const auto t0 = Clock::now();
    SdlSession platform;
    GameState state = start_up(1);
    std::vector<SDL_Event> batch;
    // The game's first pass, presented (loop_once does not pace).
    loop_once(state, batch);
    std::printf("%.3f\n", ms_since(t0));
    return 0;
}

int decode() {
    SdlSession platform;
    const auto t1 = Clock::now();
    FontPtr font(TTF_OpenFont("04B_19.ttf", kFontPointSize));
    std::vector<SurfacePtr> images;
    for (const char* f : kFiles) images.emplace_back(IMG_Load(f));
    ChunkPtr a(Mix_LoadWAV("sound/Nope.wav"));
    ChunkPtr b(Mix_LoadWAV("sound/sample.wav"));
    const double ms = ms_since(t1);
    if (!font || !a || !b || std::any_of(images.begin(), images.end(), [](auto& p) { return !p; })) {
        std::fprintf(stderr, "startup_bench: the media set does not decode here\n");
        return 1;
    }
    std::printf("%.3f\n", ms);
    return 0;
}

// A bare SDL window to its first presented frame: the platform's own share of
// start-up, which no media set can go below.
int bare_startup() {
    const auto t0 = Clock::now();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kPlayfieldWidth,
                                          kPlayfieldHeight, SDL_WINDOW_SHOWN);
    SDL_Surface* screen = SDL_GetWindowSurface(window);
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 10, 40, 90));
    SDL_UpdateWindowSurface(window);
    std::printf("%.3f\n", ms_since(t0));
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

int bare(double seconds) {
    // The same plain framebuffer the game asks for, so the two compare like
    // for like.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kPlayfieldWidth,
                                          kPlayfieldHeight, SDL_WINDOW_SHOWN);
    SDL_Surface* screen = SDL_GetWindowSurface(window);
    SDL_Surface* bg = SDL_CreateRGBSurfaceWithFormat(0, kPlayfieldWidth, kPlayfieldHeight, 32, screen->format->format);
    SDL_FillRect(bg, nullptr, SDL_MapRGB(bg->format, 10, 40, 90));
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    bool quit = false;
    while (!quit && Clock::now() < end) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        SDL_BlitSurface(bg, nullptr, screen, nullptr);
        SDL_UpdateWindowSurface(window);
        SDL_Delay(8);
    }
    std::printf("bare_peak_rss_kib %ld\n", peak_rss_kib());
    SDL_FreeSurface(bg);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "startup") return startup();
    if (mode == "decode") return decode();
    if (mode == "bare-startup") return bare_startup();
    if (mode == "bare") return bare(argc > 2 ? std::atof(argv[2]) : 3.0);
    std::fprintf(stderr, "usage: startup_bench startup | decode | bare-startup | bare [seconds]\n");
    return 2;
}
