// The scene: the one place that draws. A frame's picture is made from the
// world, what its step left and the media: the background, the run or the
// game-over screen, and the coral floor over everything. It keeps what is
// costly to make again: the shark's turns and the texts.
#pragma once

#include "view/media.h"

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A line of text as last drawn: rendered again only when its words change.
struct RenderedText {
    std::string text;
    SurfacePtr picture;
};

struct Scene {
    SurfacePtr rotated_shark;  // the shark as last drawn
    // Turned shark frames already made, by frame and angle: a turn is costly
    // and the same speeds come back with every kick.
    std::map<std::pair<const SDL_Surface*, double>, SurfacePtr> tilt_cache;
    std::size_t tilt_cache_bytes = 0;        // pixel bytes of the turns in tilt_cache
    std::array<RenderedText, 2> text_lines;  // the lines at y 50 and y 150
};

// Which texts a screen shows.
enum class TextScreen {
    in_play,    // the whole part of the score
    game_over,  // "Score: " with it and "High score: " with the high score's
};

// Draws the whole frame into `target`; only for a frame that will be shown.
void draw_frame(Scene& scene, SDL_Surface& target, const Media& media, const World& world, const FrameStep& step,
                const Tuning& tuning);

// Each hook upright or upside down by where its bottom is (kUprightFromBottom,
// layout.h); start-up refuses a tuning for which that is not each hook's
// role in its pair (misdrawn_hook_pair, rules/obstacles.h).
void draw_hooks(SDL_Surface& target, const Media& media, const std::vector<ScreenRect>& hooks);
// Every monster in the frame `monster_index` of the bite.
void draw_monsters(SDL_Surface& target, const Media& media, int monster_index, const std::vector<ScreenRect>& monsters);

// The frame turned by the tilt of the shark's speed, in a new alpha image.
// Turns already made are copied from the scene's tilt cache.
SurfacePtr rotate_shark(Scene& scene, SDL_Surface& frame, double shark_speed);
// The score is given, since a frame of a run shows the one before its
// increase.
void draw_score_text(Scene& scene, SDL_Surface& target, const Media& media, TextScreen screen, double score,
                     double high_score);
// The whole part as decimal digits, truncated toward zero.
std::string whole_part(double value);
