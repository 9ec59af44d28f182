// The one record of loaded media and play state, which every part of the game
// reads and writes, and the random pick every part may use.
#pragma once

#include "shell/frame_period.h"
#include "shell/screen_rect.h"
#include "shell/sdl_handles.h"
#include "shell/timers.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

// The four repeating timer events, each a user event type of its own.
constexpr int kTimerCount = 4;
struct TimerEvents {
    std::uint32_t sharkflap = 0;       // every kSharkFlapPeriodMs
    std::uint32_t coralevent = 0;      // every kCoralPeriodMs
    std::uint32_t spawnsomething = 0;  // every kSpawnPeriodMs
    std::uint32_t monsterbite = 0;     // every kMonsterBitePeriodMs
};

constexpr std::uint32_t kSharkFlapPeriodMs = 200;
constexpr std::uint32_t kCoralPeriodMs = 500;
constexpr std::uint32_t kSpawnPeriodMs = 1200;
constexpr std::uint32_t kMonsterBitePeriodMs = 200;

// The browser page's build reads these two (cmake/web_site_stamp.cmake).
constexpr int kWindowWidth = 490;
constexpr int kWindowHeight = 765;
constexpr int kFontPointSize = 40;

// A line of text as last drawn: rendered again only when its words change.
struct RenderedText {
    std::string text;
    SurfacePtr picture;
};

struct GameState {
    // Media, fixed once start-up has finished. Declaration order is also
    // the order of release: timers first, the window last.
    WindowPtr window;
    // What the frame is drawn into: the window's own surface while the window
    // has the playfield's size, otherwise `scene_canvas`.
    SDL_Surface* screen = nullptr;
    SDL_Surface* window_surface = nullptr;  // owned by the window, made anew after a size change
    SurfacePtr scene_canvas;                // made the first time the window has another size
    bool present_failing = false;           // reported once until a frame shows again
    FontPtr game_font;
    SurfacePtr bg_surface;
    std::array<SurfacePtr, 2> floor_frames;
    std::array<SurfacePtr, 5> shark_frames;
    std::array<SurfacePtr, 2> monster_frames;
    SurfacePtr hook_surface;
    SurfacePtr hook_flipped_surface;  // the upper hook of a pair, made once
    SurfacePtr game_over_surface;
    ScreenRect game_over_rect;
    ChunkPtr death_sound;
    ChunkPtr monster_sound;

    // Constant tables.
    double gravity = 0.1;  // pixels per frame per frame
    std::array<int, 3> hook_height{600, 500, 400};
    std::array<int, 3> monster_height{300, 400, 500};
    std::array<std::string, 12> event_list{"hook", "hook", "hook", "hook", "hook", "hook",
                                           "hook", "hook", "hook", "hook", "hook", "monster"};

    // Play state.
    bool game_active = true;
    double shark_movement = 0;
    int shark_index = 0;
    SDL_Surface* shark_surface = nullptr;
    ScreenRect shark_rect;
    SurfacePtr rotated_shark;
    // Turned shark frames already made, by frame and angle: a turn is costly
    // and the same speeds come back with every flap.
    std::map<std::pair<const SDL_Surface*, double>, SurfacePtr> tilt_cache;
    std::size_t tilt_cache_bytes = 0;  // pixel bytes of the turns in tilt_cache
    int floor_x_pos = 0;
    int floor_index = 0;
    SDL_Surface* floor_surface = nullptr;
    std::vector<ScreenRect> hook_list;
    int monster_index = 0;
    SDL_Surface* monster_surface = nullptr;
    std::vector<ScreenRect> monster_list;
    std::string selected_event;
    double score = 0;
    double high_score = 0;
    // The game's own clock: the frames run since start-up, kFramePeriodMs
    // each. It stands still while no frames run (a hidden page).
    std::uint64_t frames_run = 0;
    std::array<RenderedText, 2> text_lines;  // the lines at y 50 and y 150

    // Platform seams.
    std::mt19937 rng;
    TimerEvents events;
    // Every sound the game starts goes through here, so it can be counted.
    std::function<void(Mix_Chunk&)> start_sound;
    RepeatingTimers timers;  // released first: no events after teardown
};

// Picks one element of a list with equal chances.
template <typename List>
const typename List::value_type& pick_one(GameState& state, const List& list) {
    std::uniform_int_distribution<std::size_t> pick(0, list.size() - 1);
    return list[pick(state.rng)];
}

// The game's clock in milliseconds: 0 at start-up, kFramePeriodMs more for
// every frame run.
inline std::uint64_t game_clock_ms(const GameState& state) {
    return state.frames_run * static_cast<std::uint64_t>(kFramePeriodMs);
}
