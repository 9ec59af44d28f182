// The SDL family brought up for the life of the process: video, audio,
// game controllers (where the machine has joystick support), image
// decoding, font rendering and the mixer; shut down in reverse when it goes.
#pragma once

struct SdlSession {
    SdlSession();
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    bool audio_open = false;  // false: the game plays silently
};
