// The play state as plain data: everything a frame's rules read and change,
// and nothing about how it looks or sounds. The rules are functions over it
// (shark.h, obstacles.h, collision.h, score.h, floor.h, step.h).
#pragma once

#include "rules/screen_rect.h"
#include "rules/tuning.h"

#include <array>
#include <cstdint>
#include <vector>

struct Size {
    int w = 0;
    int h = 0;
};

// The sizes of the pictures, which are the sizes of the boxes the rules
// collide: each shark and monster frame's, and a hook's.
struct SpriteSizes {
    std::array<Size, kSharkFrames> shark{};
    std::array<Size, kMonsterFrames> monster{};
    Size hook{};
};

struct World {
    bool game_active = true;  // a run is on; false on the game-over screen
    // The shark: its box (re-made from the size of each new frame), its
    // speed down the screen and which of its frames it shows.
    ScreenRect shark_rect;
    double shark_speed = 0;
    int shark_index = 0;
    // Each hook pair is stored lower hook first.
    std::vector<ScreenRect> hook_list;
    std::vector<ScreenRect> monster_list;
    int monster_index = 0;  // all monsters show the same frame
    int floor_x_pos = 0;
    int floor_index = 0;
    double score = 0;
    double high_score = 0;  // the best score since the program started
    // The game's own clock: the frames run since start-up, kFramePeriodMs
    // each. It stands still while no frames run (a hidden page).
    std::uint64_t frames_run = 0;
};

// The sounds a rule asks for; the platform plays them.
struct Cues {
    bool death = false;    // the shark hit a hook or a monster
    bool monster = false;  // a monster arrived during a run
};

// What one frame's rules leave for its picture and its sounds: the screen
// it belongs to and the values it shows that the rules have already moved
// past.
struct FrameStep {
    bool in_play = true;     // a frame of the run, also the one in which it ends
    double score_shown = 0;  // the score before this frame's increase
    int floor_x = 0;         // where the floor is drawn, before it wraps
    Cues cues;
};

// The world at start-up: a run on, the shark in its first frame at its start.
World start_world(const SpriteSizes& sprites, const Tuning& tuning);

// The game's clock in milliseconds: 0 at start-up, kFramePeriodMs more for
// every frame run.
inline std::uint64_t game_clock_ms(const World& world) {
    return world.frames_run * static_cast<std::uint64_t>(kFramePeriodMs);
}

// Every animation index advances the same way: up by one below its last
// value, back to zero from it.
constexpr int next_frame_index(int index, int frame_count) { return index + 1 < frame_count ? index + 1 : 0; }
