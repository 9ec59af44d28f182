// The rules of a run as a whole: what one frame changes, what a press does,
// what each tick does and how a run starts again. They never draw or play:
// a frame's picture is made afterwards from the world and the step (the
// view's scene), and only when it will be shown; the cues are played by the
// platform.
#pragma once

#include "rules/world.h"

#include <random>

// What the rules are given besides the world: the numbers, the pictures'
// sizes, and the generator every random pick draws from.
struct Rules {
    Tuning tuning;
    SpriteSizes sprites;
    std::mt19937 rng;
};

// The four repeating ticks (their periods are in tuning.h).
enum class Tick { shark_swim, coral_sway, spawn, monster_bite };

// One frame's rules: in play the shark, the collision test, the hooks, the
// monsters and the score; on game over the high score; in both the floor;
// then the game's clock.
FrameStep step_world(World& world, Rules& rules);
// One press (space, or a pad's button): kick in play, restart on game over.
void press(World& world, const Rules& rules);
void restart_run(World& world, const Rules& rules);
// One tick of a repeating timer.
Cues run_tick(World& world, Tick tick, Rules& rules);
