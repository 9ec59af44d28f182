// Hookfin: a shark swims through pairs of fishing hooks and past sea monsters.
#include "shell/game_state.h"
#include "shell/main_loop.h"

#include <cstdio>
#include <random>

int main(int /*argc*/, char* /*argv*/[]) {
    try {
        PlatformSession platform;
        GameState state = start_up(platform, std::random_device{}());
        run_main_loop(state);
        // Returning unwinds the state and then the platform: every window,
        // timer, sound and picture is released before the process ends.
        return 0;
    } catch (const StartupError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
