/*
 * Runs the game as a state machine on game_active: a collision clears it, and a press while it is
 * clear starts a new run. Frames, presses and ticks all change the same World, and sounds are only
 * returned as cues. Ticks work in both states, so obstacles still spawn during game over, but they
 * move only in play.
 */
#include "rules/step.h"

#include "rules/collision.h"
#include "rules/floor.h"
#include "rules/obstacles.h"
#include "rules/score.h"
#include "rules/shark.h"

namespace {

void play_rules(World& world, const Rules& rules, Cues& cues) {
    const Tuning& tuning = rules.tuning;
    move_shark(world, tuning);
    // Tested after the shark's move but before the obstacles', so the shark meets them where the
    // previous frame left them.
    const Collision collision = find_collision(world, tuning);
    world.game_active = collision == Collision::none;
    cues.death = collision == Collision::hit_obstacle;
    const int shark_reach = shark_leftmost_edge(rules.sprites, tuning);
    move_left(world.hook_list, tuning.hook_speed);
    world.hook_list = forget_passed(std::move(world.hook_list), shark_reach);
    move_left(world.monster_list, tuning.monster_speed);
    world.monster_list = forget_passed(std::move(world.monster_list), shark_reach);
    // The frame that ends the run still moves the obstacles and scores; only the next one takes
    // the game-over branch.
    world.score += tuning.score_per_frame;
}

}  // namespace

World start_world(const SpriteSizes& sprites, const Tuning& tuning) {
    World world;
    const Size first = sprites.shark[0];
    world.shark_rect = rect_from_centre(first.w, first.h, tuning.shark_x, tuning.shark_start_y);
    return world;
}

FrameStep step_world(World& world, Rules& rules) {
    FrameStep step;
    // Both are read before the rules run, so the frame that ends a run still counts as in play and
    // shows the score from before its own addition.
    step.in_play = world.game_active;
    step.score_shown = world.score;
    if (step.in_play)
        play_rules(world, rules, step.cues);
    else
        update_high_score(world);
    step.floor_x = move_floor(world, rules.tuning);
    ++world.frames_run;
    return step;
}

void restart_run(World& world, const Rules& rules) {
    // A run that ended and is restarted before any game-over frame still
    // counts toward the high score.
    update_high_score(world);
    world.game_active = true;
    world.hook_list.clear();
    world.monster_list.clear();
    // Only the centre is reset: the box keeps the current frame's size, and the animation frames
    // and floor carry on.
    set_centre(world.shark_rect, rules.tuning.shark_x, rules.tuning.shark_start_y);
    world.shark_speed = 0;
    world.score = 0;
}

void press(World& world, const Rules& rules) {
    // The kick comes first, so a press that restarts does not also kick.
    if (world.game_active) kick_shark(world, rules.tuning);
    if (!world.game_active) restart_run(world, rules);
}

Cues run_tick(World& world, Tick tick, Rules& rules) {
    switch (tick) {
        case Tick::shark_swim: advance_shark_frame(world, rules.sprites, rules.tuning); break;
        case Tick::coral_sway: advance_floor_frame(world); break;
        // The one tick that can ask for a sound; the others end at the empty cues below.
        case Tick::spawn: return spawn_obstacle(world, rules.rng, rules.sprites, rules.tuning);
        case Tick::monster_bite: advance_monster_frame(world); break;
    }
    return {};
}
