/*
 * Reads sizes and current animation frames out of the loaded media; the surface pointers handed
 * out are borrowed and stay owned by Media.
 */
#include "view/media.h"

#include "view/picture_rect.h"

SpriteSizes sprite_sizes(const Media& media) {
    SpriteSizes sizes;
    // Each handle is dereferenced unchecked, so the pictures must be loaded first.
    for (std::size_t i = 0; i < sizes.shark.size(); ++i) sizes.shark[i] = size_of(*media.shark_frames[i]);
    for (std::size_t i = 0; i < sizes.monster.size(); ++i) sizes.monster[i] = size_of(*media.monster_frames[i]);
    sizes.hook = size_of(*media.hook_surface);
    return sizes;
}

SDL_Surface* current_shark_frame(const Media& media, const World& world) {
    // The index is not checked: it must lie within 0 and kSharkFrames - 1.
    return media.shark_frames[static_cast<std::size_t>(world.shark_index)].get();
}
SDL_Surface* current_monster_frame(const Media& media, const World& world) {
    return media.monster_frames[static_cast<std::size_t>(world.monster_index)].get();
}
SDL_Surface* current_floor_frame(const Media& media, const World& world) {
    return media.floor_frames[static_cast<std::size_t>(world.floor_index)].get();
}
