#include "platform/sdl_session.h"

#include "platform/display_connection.h"
#include "platform/failure_lines.h"
#include "platform/picture_files.h"
#include "platform/sound_output.h"
#include "platform/text_face.h"
#include "platform/window_framebuffer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

int start_game_controllers() { return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); }

SdlSession::SdlSession(ControllerStart start_controllers) {
    // By default SDL plays what is left of a cut-off WAV file; the game wants
    // its sounds whole.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw StartupError(sdl_failure("cannot start SDL"));
    const std::string no_display = missing_display();
    if (!no_display.empty()) {
        SDL_Quit();
        throw StartupError(no_display);
    }
    report_lost_x_connection();
    // SDL reads this when it first makes a window surface.
    choose_window_framebuffer();
    // Game controllers are a bonus: a machine without joystick support
    // starts and plays as before, with nothing said about it.
    if (start_controllers() != 0) SDL_ClearError();
    // Without an audio device (a virtual machine, a remote desktop, a sound
    // device held by another program, a browser without Web Audio) the game
    // plays silently, and says so once.
    audio_open = open_sound_output();
    if (!audio_open) {
        std::fprintf(stderr, "%s\n", silent_game_line(Mix_GetError()).c_str());
        std::fflush(stderr);
    }
    if (start_text_renderer() != 0) {
        if (audio_open) Mix_CloseAudio();
        SDL_Quit();
        throw StartupError(sdl_failure("cannot start font rendering"));
    }
    start_picture_reader();
}

SdlSession::~SdlSession() {
    // Open now if it was at start, or a device arrived since.
    if (sound_output_open()) Mix_CloseAudio();
    Mix_Quit();
    stop_picture_reader();
    stop_text_renderer();
    SDL_Quit();
}
