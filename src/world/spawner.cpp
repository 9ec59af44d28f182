/*
 * Picks one event per call and appends its obstacles to the state's lists.
 */
#include "world/spawner.h"

#include "world/hooks.h"
#include "world/monsters.h"

void spawn_something(GameState& state) {
    state.selected_event = pick_one(state, state.event_list);
    // Any name but "hook", even an unknown one, brings a single monster.
    if (state.selected_event == "hook") {
        const auto [lower, upper] = create_hook(state);
        state.hook_list.push_back(lower);
        state.hook_list.push_back(upper);
    } else {
        state.monster_list.push_back(create_monster(state));
        // A monster arriving during game over comes silently.
        if (state.game_active) state.start_sound(*state.monster_sound);
    }
}
