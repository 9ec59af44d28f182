#include "world/shark.h"

#include "shell/image_ops.h"
#include "world/animation.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

void flap(GameState& state) { state.shark_movement = kFlapSpeed; }

namespace {

// The pixels the cache may hold, whatever the shark pictures' size. With the
// game's own frames that is some 470 turns, the speeds of flap arcs and the
// falls after them in all five frames, and the first few runs fill it, so
// memory is level from then on. Once full, rarer turns are made afresh each
// time: the cache never grows past this, and never churns.
constexpr std::size_t kTiltCacheBytes = std::size_t{8} << 20;  // 8 MiB

std::size_t pixel_bytes(const SDL_Surface& picture) {
    return static_cast<std::size_t>(picture.pitch) * static_cast<std::size_t>(picture.h);
}

}  // namespace

SurfacePtr rotate_shark(GameState& state, SDL_Surface& frame) {
    const double degrees = kTiltPerSpeed * state.shark_movement;
    const auto key = std::make_pair(static_cast<const SDL_Surface*>(&frame), degrees);
    auto cached = state.tilt_cache.find(key);
    if (cached == state.tilt_cache.end()) {
        SurfacePtr turned = rotate_smooth(frame, degrees);
        const std::size_t bytes = pixel_bytes(*turned);
        if (bytes > kTiltCacheBytes - state.tilt_cache_bytes) return turned;
        state.tilt_cache_bytes += bytes;
        cached = state.tilt_cache.emplace(key, std::move(turned)).first;
    }
    // The same turn of the same frame: the very pixels rotate_smooth made.
    SurfacePtr copy(SDL_DuplicateSurface(cached->second.get()));
    if (!copy) throw std::runtime_error(SDL_GetError());
    return copy;
}

SharkPose shark_animation(const GameState& state) {
    SDL_Surface* frame = state.shark_frames[static_cast<std::size_t>(state.shark_index)].get();
    return {frame, rect_from_centre(*frame, kSharkX, rect_centre_y(state.shark_rect))};
}

int shark_leftmost_edge(const GameState& state) {
    int leftmost = kSharkX;
    for (const SurfacePtr& frame : state.shark_frames)
        leftmost = std::min(leftmost, rect_left(rect_from_centre(*frame, kSharkX, 0)));
    return leftmost;
}

void move_shark(GameState& state) {
    state.shark_movement += state.gravity;
    // The sum is taken in double precision and truncated: the fraction is
    // lost every frame.
    set_centre_y(state.shark_rect, rect_centre_y(state.shark_rect) + state.shark_movement);
}

void draw_shark(GameState& state) {
    state.rotated_shark = rotate_shark(state, *state.shark_surface);
    // The tilted picture hangs from the untilted box's corner, not its centre.
    draw_at(*state.screen, *state.rotated_shark, state.shark_rect);
}

void advance_shark_frame(GameState& state) {
    state.shark_index = next_frame_index(state.shark_index, kLastSharkFrame);
    const SharkPose pose = shark_animation(state);
    state.shark_surface = pose.frame;
    state.shark_rect = pose.rect;
}
