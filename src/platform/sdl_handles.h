// Owning handles for SDL resources: every exit path, normal or by exception,
// releases what it acquired.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/platform_switches.h"
#if !HOOKFIN_TEXT_FROM_GLYPH_PICTURES
#include <SDL_ttf.h>
#endif

#include <cstdint>
#include <memory>

// unique_ptr calls its deleter only for a pointer that is not null, so the empty handle a failed
// load leaves frees nothing.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
// The window's own surface goes with it, so that surface must not be put in a SurfacePtr.
struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
#if !HOOKFIN_TEXT_FROM_GLYPH_PICTURES
struct FontDeleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;
#endif
// Mix_FreeChunk halts a channel still playing the chunk, so dropping the handle cuts its sound
// off.
struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
struct GameControllerDeleter {
    void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
};
// SDL counts the opens of a joystick: each handle gives back one.
struct JoystickDeleter {
    void operator()(SDL_Joystick* j) const { SDL_JoystickClose(j); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
using GameControllerPtr = std::unique_ptr<SDL_GameController, GameControllerDeleter>;
using JoystickPtr = std::unique_ptr<SDL_Joystick, JoystickDeleter>;
