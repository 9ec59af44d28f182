/*
 * Paints a frame from back to front, so the order of the calls decides what covers what. The score
 * and the floor position come from the outcome, because the rules have already moved the state
 * past them.
 */
#include "game/frame_picture.h"

#include "scoring/score.h"
#include "world/coral_floor.h"
#include "world/hooks.h"
#include "world/monsters.h"
#include "world/shark.h"

namespace {

void draw_run(GameState& state, const FrameOutcome& outcome) {
    draw_shark(state);
    draw_hooks(state, state.hook_list);
    draw_monsters(state, state.monster_list);
    score_display(state, "main_game", outcome.score_shown);
}

void draw_game_over(GameState& state, const FrameOutcome& outcome) {
    draw_at(*state.screen, *state.game_over_surface, state.game_over_rect);
    score_display(state, "game_over", outcome.score_shown);
}

}  // namespace

void draw_frame(GameState& state, const FrameOutcome& outcome) {
    draw_at(*state.screen, *state.bg_surface, 0, 0);
    // Asks the outcome, not state.game_active: the frame whose collision ends the run has already
    // cleared that flag but still shows the run.
    if (outcome.in_play)
        draw_run(state, outcome);
    else
        draw_game_over(state, outcome);
    draw_floor(state, outcome.floor_x);
}
