// Every number of the rules, once: the frame, the shark, the obstacles, the
// floor, the score and the rhythm of the four ticks. The rules read them from
// a Tuning passed in (a test may change one, such as gravity); the sizes
// arrays need some at compile time. The playfield's size is in playfield.h,
// and where things are drawn in the view's layout.h.
#pragma once

#include <array>
#include <cstdint>

// How long a frame lasts at least. The game asks for 120 frames a second and
// keeps time in whole milliseconds, so a frame lasts at least 8 ms: at most
// 125 frames a second. Every speed in the game is per frame.
constexpr int kFramePeriodMs = 8;

// How many pictures each animation has.
constexpr int kSharkFrames = 5;
constexpr int kMonsterFrames = 2;
constexpr int kFloorFrames = 2;

// The four repeating ticks, in milliseconds of the game's rhythm.
constexpr std::uint32_t kSharkSwimPeriodMs = 200;    // the shark's next picture
constexpr std::uint32_t kCoralSwayPeriodMs = 500;    // the floor's next picture
constexpr std::uint32_t kSpawnPeriodMs = 1200;       // a new obstacle
constexpr std::uint32_t kMonsterBitePeriodMs = 200;  // the monsters' next picture

// What a spawn tick brings in.
enum class Obstacle { hook_pair, monster };

struct Tuning {
    // The shark: its centre x never changes.
    double gravity = 0.1;            // pixels per frame per frame, downward
    double kick_speed = -5.0;        // pixels per frame: a kick sets the speed to this, whatever it was
    int shark_x = 100;               // the shark's centre x
    int shark_start_y = 512;         // its centre y at the start of every run
    int top_bound = -100;            // a shark top at or above this has left for good
    int bottom_bound = 900;          // likewise a shark bottom at or below this

    // Obstacles come in beyond the right edge and move left.
    int obstacle_start_x = 700;      // centre x of a new hook pair or monster
    // Hook pairs: a lower hook whose top is at one of these, and an upper,
    // upside-down hook whose bottom is hook_gap above it.
    std::array<int, 3> hook_tops{600, 500, 400};
    int hook_gap = 300;
    int hook_speed = 5;              // pixels per frame, leftward
    // Monsters: centred at one of these heights.
    std::array<int, 3> monster_centres{300, 400, 500};
    int monster_speed = 6;           // pixels per frame, leftward
    // Each spawn tick picks one entry with equal chances: eleven hook pairs
    // to one monster.
    std::array<Obstacle, 12> spawn_table{Obstacle::hook_pair, Obstacle::hook_pair, Obstacle::hook_pair,
                                         Obstacle::hook_pair, Obstacle::hook_pair, Obstacle::hook_pair,
                                         Obstacle::hook_pair, Obstacle::hook_pair, Obstacle::hook_pair,
                                         Obstacle::hook_pair, Obstacle::hook_pair, Obstacle::monster};

    // The coral floor: scrolls one pixel a frame and repeats.
    int floor_period = 536;          // distance between the two copies drawn

    double score_per_frame = 0.01;   // a hundredth for every frame survived
};
