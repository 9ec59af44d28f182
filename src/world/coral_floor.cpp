#include "world/coral_floor.h"

#include "world/animation.h"

void draw_floor(GameState& state) {
    draw_at(*state.screen, *state.floor_surface, state.floor_x_pos, kFloorY);
    draw_at(*state.screen, *state.floor_surface, state.floor_x_pos + kFloorPeriodPx, kFloorY);
}

SDL_Surface* coral_animation(const GameState& state) {
    return state.floor_frames[static_cast<std::size_t>(state.floor_index)].get();
}

void floor_step(GameState& state) {
    state.floor_x_pos -= 1;
    draw_floor(state);
    // Wrapping after drawing shows x -536 once and x 0 never in a cycle.
    if (state.floor_x_pos <= -kFloorPeriodPx) state.floor_x_pos = 0;
}

void advance_coral_frame(GameState& state) {
    state.floor_index = next_frame_index(state.floor_index, kLastFloorFrame);
    state.floor_surface = coral_animation(state);
}
