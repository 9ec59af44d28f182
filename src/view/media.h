// The loaded pictures, font and sounds, fixed once start-up has finished.
#pragma once

#include "platform/sdl_handles.h"
#include "platform/text_face.h"
#include "rules/world.h"

#include <array>

struct Media {
    TextFacePtr game_font;
    SurfacePtr bg_surface;
    std::array<SurfacePtr, kFloorFrames> floor_frames;
    std::array<SurfacePtr, kSharkFrames> shark_frames;
    std::array<SurfacePtr, kMonsterFrames> monster_frames;
    SurfacePtr hook_surface;
    SurfacePtr hook_flipped_surface;  // the upper hook of a pair, made once
    SurfacePtr game_over_surface;
    ScreenRect game_over_rect;
    ChunkPtr death_sound;  // both none in a game without an audio device
    ChunkPtr monster_sound;
};

// The sizes the rules give the shark's, the monsters' and the hooks' boxes.
SpriteSizes sprite_sizes(const Media& media);

// The picture each animation shows now.
SDL_Surface* current_shark_frame(const Media& media, const World& world);
SDL_Surface* current_monster_frame(const Media& media, const World& world);
SDL_Surface* current_floor_frame(const Media& media, const World& world);
