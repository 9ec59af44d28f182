#include "world/shark.h"

#include "world/animation.h"

void flap(GameState& state) { state.shark_movement = kFlapSpeed; }

SurfacePtr rotate_shark(const GameState& state, SDL_Surface& frame) {
    return rotate_smooth(frame, kTiltPerSpeed * state.shark_movement);
}

SharkPose shark_animation(const GameState& state) {
    SDL_Surface* frame = state.shark_frames[static_cast<std::size_t>(state.shark_index)].get();
    return {frame, rect_from_centre(*frame, kSharkX, rect_centre_y(state.shark_rect))};
}

void shark_step(GameState& state) {
    state.shark_movement += state.gravity;
    state.rotated_shark = rotate_shark(state, *state.shark_surface);
    // The sum is taken in double precision and truncated: the fraction is
    // lost every frame.
    set_centre_y(state.shark_rect, rect_centre_y(state.shark_rect) + state.shark_movement);
    // The tilted picture hangs from the untilted box's corner, not its centre.
    draw_at(*state.screen, *state.rotated_shark, state.shark_rect);
}

void advance_shark_frame(GameState& state) {
    state.shark_index = next_frame_index(state.shark_index, kLastSharkFrame);
    const SharkPose pose = shark_animation(state);
    state.shark_surface = pose.frame;
    state.shark_rect = pose.rect;
}
