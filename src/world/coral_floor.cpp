/*
 * Scrolls and animates the floor, whose second copy fills the space the first leaves as it moves
 * left.
 */
#include "world/coral_floor.h"

#include "world/animation.h"

void draw_floor(GameState& state, int x) {
    draw_at(*state.screen, *state.floor_surface, x, kFloorY);
    draw_at(*state.screen, *state.floor_surface, x + kFloorPeriodPx, kFloorY);
}

SDL_Surface* coral_animation(const GameState& state) {
    return state.floor_frames[static_cast<std::size_t>(state.floor_index)].get();
}

int move_floor(GameState& state) {
    state.floor_x_pos -= 1;
    // Saved before the wrap: from -535 this returns -536 and stores 0, so the next call returns
    // -1.
    const int drawn_at = state.floor_x_pos;
    if (state.floor_x_pos <= -kFloorPeriodPx) state.floor_x_pos = 0;
    return drawn_at;
}

void advance_coral_frame(GameState& state) {
    state.floor_index = next_frame_index(state.floor_index, kLastFloorFrame);
    state.floor_surface = coral_animation(state);
}
