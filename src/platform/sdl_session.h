// The SDL family brought up for the life of the process: video, audio,
// game controllers (where the machine has joystick support), image
// decoding, font rendering and the mixer; shut down in reverse when it goes.
#pragma once

// How a session starts SDL's game controller support, 0 where it did (as
// SDL_InitSubSystem): start_game_controllers in the game; a test may make it
// fail.
using ControllerStart = int (*)();
int start_game_controllers();

struct SdlSession {
    explicit SdlSession(ControllerStart start_controllers = start_game_controllers);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    bool audio_open = false;  // false: the game plays silently
};
