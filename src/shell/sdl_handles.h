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

// A repeating timer, stopped when the handle goes. Either one of SDL's,
// posting from SDL's timer thread (`id`), or one that the game's own clock
// drives (`period_ms` and `next_due_ms`, see post_due_timer_events).
struct TimerHandle {
    SDL_TimerID id = 0;
    std::uint32_t event_type = 0;
    std::uint32_t period_ms = 0;    // 0: not driven by the game's clock
    std::uint64_t next_due_ms = 0;  // by the game's clock
    TimerHandle() = default;
    explicit TimerHandle(SDL_TimerID timer) : id(timer) {}
    TimerHandle(std::uint32_t type, std::uint32_t period, std::uint64_t first_due_ms)
        : event_type(type), period_ms(period), next_due_ms(first_due_ms) {}
    TimerHandle(TimerHandle&& other) noexcept { take(other); }
    TimerHandle& operator=(TimerHandle&& other) noexcept {
        if (this != &other) {
            reset();
            take(other);
        }
        return *this;
    }
    TimerHandle(const TimerHandle&) = delete;
    TimerHandle& operator=(const TimerHandle&) = delete;
    ~TimerHandle() { reset(); }
    bool armed() const { return id != 0 || period_ms != 0; }
    void reset() {
        if (id != 0) SDL_RemoveTimer(id);
        id = 0;
        period_ms = 0;
    }

private:
    void take(TimerHandle& other) {
        id = other.id;
        event_type = other.event_type;
        period_ms = other.period_ms;
        next_due_ms = other.next_due_ms;
        other.id = 0;
        other.period_ms = 0;
    }
};
