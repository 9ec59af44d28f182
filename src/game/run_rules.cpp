#include "game/run_rules.h"

#include "scoring/score.h"
#include "world/collision.h"
#include "world/coral_floor.h"
#include "world/hooks.h"
#include "world/monsters.h"
#include "world/passed_obstacles.h"
#include "world/shark.h"

namespace {

void play_rules(GameState& state) {
    move_shark(state);
    state.game_active = check_collision(state, state.hook_list, state.monster_list);
    const int shark_reach = shark_leftmost_edge(state);
    state.hook_list = forget_passed(move_hooks(std::move(state.hook_list)), shark_reach);
    state.monster_list = forget_passed(move_monster(std::move(state.monster_list)), shark_reach);
    state.score += kScorePerFrame;
}

void game_over_rules(GameState& state) { state.high_score = update_score(state.score, state.high_score); }

}  // namespace

FrameOutcome run_frame_rules(GameState& state) {
    FrameOutcome outcome;
    outcome.in_play = state.game_active;
    outcome.score_shown = state.score;
    if (outcome.in_play)
        play_rules(state);
    else
        game_over_rules(state);
    outcome.floor_x = move_floor(state);
    return outcome;
}

void restart_run(GameState& state) {
    // A run that ended and is restarted before any game-over frame still
    // counts toward the high score.
    state.high_score = update_score(state.score, state.high_score);
    state.game_active = true;
    state.hook_list.clear();
    state.monster_list.clear();
    set_centre(state.shark_rect, kSharkX, kSharkStartY);
    state.shark_movement = 0;
    state.score = 0;
}

void press_space(GameState& state) {
    // The flap test comes first, so a press that restarts does not also flap.
    if (state.game_active) flap(state);
    if (!state.game_active) restart_run(state);
}
