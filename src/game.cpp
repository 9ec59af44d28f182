// Hookfin: a shark swims through pairs of fishing hooks and past sea monsters.
#include "app/start_up.h"
#include "app/main_loop.h"
#include "platform/failure_report.h"
#include "platform/media_folder.h"
#include "platform/sdl_session.h"
#include "platform/standard_streams.h"

#include <exception>
#include <random>

int main(int /*argc*/, char* /*argv*/[]) {
    // Before anything opens a file of its own.
    hold_standard_streams_open();
    try {
        find_media_beside_the_program(kFirstMediaFile);
        SdlSession sdl;
        GameState state = start_up(std::random_device{}());
        run_main_loop(state);
        // Returning unwinds the state and then the platform: every window,
        // timer, sound and picture is released before the process ends.
        return 0;
    } catch (const std::exception& error) {
        // A start-up failure, or SDL unable to make a picture: one line and a
        // failure status, with everything released, never an abort.
        report_failure(error.what());
        return 1;
    }
}
