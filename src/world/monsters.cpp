/*
 * Creates, moves, draws and animates monsters, which share one current picture, so they all bite
 * in step.
 */
#include "world/monsters.h"

#include "world/animation.h"

ScreenRect create_monster(GameState& state) {
    const int height = pick_one(state, state.monster_height);
    // The box keeps the size of the frame current now; later frames are drawn from its corner.
    return rect_from_centre(*state.monster_surface, kMonsterStartX, height);
}

std::vector<ScreenRect> move_monster(std::vector<ScreenRect> monsters) {
    for (ScreenRect& monster : monsters) set_centre_x(monster, rect_centre_x(monster) - kMonsterSpeedPx);
    return monsters;
}

void draw_monsters(GameState& state, const std::vector<ScreenRect>& monsters) {
    for (const ScreenRect& monster : monsters) draw_at(*state.screen, *state.monster_surface, monster);
}

SDL_Surface* monster_animation(const GameState& state) {
    return state.monster_frames[static_cast<std::size_t>(state.monster_index)].get();
}

void advance_monster_frame(GameState& state) {
    // Index and picture change together, since drawing reads only monster_surface.
    state.monster_index = next_frame_index(state.monster_index, kLastMonsterFrame);
    state.monster_surface = monster_animation(state);
}
