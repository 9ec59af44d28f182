#include "platform/sdl_session.h"

#include "platform/failure_lines.h"
#include "platform/sound_output.h"
#include "platform/window_framebuffer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>

SdlSession::SdlSession() {
    // By default SDL plays what is left of a cut-off WAV file; the game wants
    // its sounds whole.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw StartupError(sdl_failure("cannot start SDL"));
    // SDL reads this when it first makes a window surface.
    choose_window_framebuffer();
    // Game controllers are a bonus: a machine without joystick support
    // starts and plays as before, with nothing said about it.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) SDL_ClearError();
    // Without an audio device (a virtual machine, a remote desktop, a sound
    // device held by another program, a browser without Web Audio) the game
    // plays silently, and says so once.
    audio_open = open_sound_output();
    if (!audio_open) {
        std::fprintf(stderr, "%s\n", silent_game_line(Mix_GetError()).c_str());
        std::fflush(stderr);
    }
    if (TTF_Init() != 0) {
        if (audio_open) Mix_CloseAudio();
        SDL_Quit();
        throw StartupError(sdl_failure("cannot start font rendering"));
    }
    IMG_Init(IMG_INIT_PNG);
}

SdlSession::~SdlSession() {
    if (audio_open) Mix_CloseAudio();
    Mix_Quit();
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
}
