// Shared by the tests: a headless game started from a media folder, the
// sounds it started, and pixels read back from its window.
#pragma once

#include "app/start_up.h"
#include "platform/sdl_session.h"

#include <memory>
#include <string>

// Where the real media set lives in the source tree.
std::string media_dir();

// Changes the working directory for the lifetime of the guard.
struct ScopedCwd {
    explicit ScopedCwd(const std::string& dir);
    ~ScopedCwd();
    ScopedCwd(const ScopedCwd&) = delete;
    ScopedCwd& operator=(const ScopedCwd&) = delete;
    std::string previous;
};

// A game started as the program starts it, from `dir`, with a fixed seed and
// the sounds counted instead of played; its timers are armed through
// `arm_timer`. Needs the dummy video and audio drivers (the test runner sets
// them).
struct HeadlessGame {
    explicit HeadlessGame(const std::string& dir = media_dir(), std::uint32_t seed = 1,
                          const TimerArming& arm_timer = arm_game_clock_timer);
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    std::unique_ptr<SdlSession> platform;
    GameState state;
    int death_sounds = 0;
    int monster_sounds = 0;
};

// The colour of one pixel of a surface (alpha 255 for opaque formats).
SDL_Color pixel_at(SDL_Surface& surface, int x, int y);

// Pushes a key press (or release) of `key` into SDL's queue.
void push_key(SDL_Keycode key, bool down = true, bool repeat = false);
// Pushes one event of a user-defined type, such as a timer tick.
void push_user_event(std::uint32_t type);
