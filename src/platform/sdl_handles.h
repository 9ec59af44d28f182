// Owning handles for SDL resources: every exit path, normal or by exception,
// releases what it acquired.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct FontDeleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
struct GameControllerDeleter {
    void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
using GameControllerPtr = std::unique_ptr<SDL_GameController, GameControllerDeleter>;

// One of SDL's repeating timers, stopped when the handle goes.
struct SdlTimer {
    SDL_TimerID id = 0;
    SdlTimer() = default;
    explicit SdlTimer(SDL_TimerID timer) : id(timer) {}
    SdlTimer(SdlTimer&& other) noexcept : id(other.id) { other.id = 0; }
    SdlTimer& operator=(SdlTimer&& other) noexcept {
        if (this != &other) {
            reset();
            id = other.id;
            other.id = 0;
        }
        return *this;
    }
    SdlTimer(const SdlTimer&) = delete;
    SdlTimer& operator=(const SdlTimer&) = delete;
    ~SdlTimer() { reset(); }
    void reset() {
        if (id != 0) SDL_RemoveTimer(id);
        id = 0;
    }
};
