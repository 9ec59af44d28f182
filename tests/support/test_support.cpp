/*
 * Starts the game from a chosen directory with its sound start replaced by counters, then lets
 * tests queue input and read pixels. The directory change lasts only for the HeadlessGame
 * constructor. Pushed events stay in SDL's queue until something takes them.
 */
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstring>
#include <stdexcept>

std::string media_dir() { return HOOKFIN_MEDIA_DIR; }

ScopedCwd::ScopedCwd(const std::string& dir) {
    char buffer[PATH_MAX];
    if (getcwd(buffer, sizeof buffer) == nullptr) throw std::runtime_error("getcwd failed");
    previous = buffer;
    if (chdir(dir.c_str()) != 0) throw std::runtime_error("cannot enter " + dir);
}

ScopedCwd::~ScopedCwd() {
    // A destructor must not throw, so a failed return is recorded as a test failure.
    if (chdir(previous.c_str()) != 0) ADD_FAILURE() << "cannot return to " << previous;
}

HeadlessGame::HeadlessGame(const std::string& dir, std::uint32_t seed, const TimerArming& arm_timer) {
    ScopedCwd cwd(dir);
    platform = std::make_unique<SdlSession>();
    state = start_up(seed, arm_timer);
    // The callback captures this, which stays valid because the object cannot be copied or moved;
    // sounds are told apart by address.
    state.platform.start_sound = [this](Mix_Chunk& sound) {
        if (&sound == state.media.death_sound.get()) ++death_sounds;
        if (&sound == state.media.monster_sound.get()) ++monster_sounds;
    };
}

SDL_Color pixel_at(SDL_Surface& surface, int x, int y) {
    SDL_LockSurface(&surface);
    const int bpp = surface.format->BytesPerPixel;
    // Rows are pitch bytes apart, which can exceed width times pixel size.
    const auto* p = static_cast<const Uint8*>(surface.pixels) + y * surface.pitch + x * bpp;
    Uint32 value = 0;
    std::memcpy(&value, p, static_cast<std::size_t>(bpp));
    SDL_UnlockSurface(&surface);
    SDL_Color c{};
    SDL_GetRGBA(value, surface.format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

void push_key(SDL_Keycode key, bool down, bool repeat) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&event);
}

void push_user_event(std::uint32_t type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}
