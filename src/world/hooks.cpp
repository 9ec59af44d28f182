/*
 * Creates, moves and draws hooks as plain boxes; which picture a hook gets is worked out from its
 * position at drawing.
 */
#include "world/hooks.h"

std::pair<ScreenRect, ScreenRect> create_hook(GameState& state) {
    const int level = pick_one(state, state.hook_height);
    const SDL_Surface& hook = *state.hook_surface;
    return {rect_from_midtop(hook, kHookStartX, level), rect_from_midbottom(hook, kHookStartX, level - kHookGapPx)};
}

std::vector<ScreenRect> move_hooks(std::vector<ScreenRect> hooks) {
    // This works on a copy, so the caller must keep the returned list.
    for (ScreenRect& hook : hooks) set_centre_x(hook, rect_centre_x(hook) - kHookSpeedPx);
    return hooks;
}

void draw_hooks(GameState& state, const std::vector<ScreenRect>& hooks) {
    for (const ScreenRect& hook : hooks) {
        SDL_Surface& picture =
            rect_bottom(hook) >= kUprightFromBottom ? *state.hook_surface : *state.hook_flipped_surface;
        draw_at(*state.screen, picture, hook);
    }
}
