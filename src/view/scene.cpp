#include "view/scene.h"

#include "platform/failure_lines.h"
#include "view/image_ops.h"
#include "view/layout.h"
#include "view/picture_rect.h"

#include <cmath>
#include <stdexcept>

namespace {

// The pixels the tilt cache may hold, whatever the shark pictures' size. With
// the game's own frames that is some 470 turns, the speeds of kick arcs and
// the falls after them in all five frames, and the first few runs fill it, so
// memory is level from then on. Once full, rarer turns are made afresh each
// time: the cache never grows past this, and never churns.
constexpr std::size_t kTiltCacheBytes = std::size_t{8} << 20;  // 8 MiB

std::size_t pixel_bytes(const SDL_Surface& picture) {
    return static_cast<std::size_t>(picture.pitch) * static_cast<std::size_t>(picture.h);
}

// The same words in the same font come out as the same pixels, so a line is
// rendered again only when its words change (the score's whole part changes
// once every hundred frames).
void draw_text_centred(SDL_Surface& target, const Media& media, RenderedText& line, const std::string& text,
                       int centre_y) {
    if (!line.picture || line.text != text) {
        line.picture = render_text(*media.game_font, text, kTextColour);
        line.text = text;
        if (!line.picture) return;
        SDL_SetSurfaceRLE(line.picture.get(), 1);
    }
    draw_at(target, *line.picture, rect_from_centre(*line.picture, kPlayfieldCentreX, centre_y));
}

// The current frame tilted by the speed, kept in rotated_shark and drawn
// hanging from the untilted box's corner, not its centre.
void draw_shark(Scene& scene, SDL_Surface& target, const Media& media, const World& world) {
    scene.rotated_shark = rotate_shark(scene, *current_shark_frame(media, world), world.shark_speed);
    draw_at(target, *scene.rotated_shark, world.shark_rect);
}

// The current floor frame at x and one period to its right.
void draw_floor(SDL_Surface& target, const Media& media, const World& world, int x, const Tuning& tuning) {
    SDL_Surface& picture = *current_floor_frame(media, world);
    draw_at(target, picture, x, kFloorY);
    draw_at(target, picture, x + tuning.floor_period, kFloorY);
}

}  // namespace

void draw_hooks(SDL_Surface& target, const Media& media, const std::vector<ScreenRect>& hooks) {
    for (const ScreenRect& hook : hooks) {
        SDL_Surface& picture =
            rect_bottom(hook) >= kUprightFromBottom ? *media.hook_surface : *media.hook_flipped_surface;
        draw_at(target, picture, hook);
    }
}

void draw_monsters(SDL_Surface& target, const Media& media, int monster_index,
                   const std::vector<ScreenRect>& monsters) {
    SDL_Surface& picture = *media.monster_frames[static_cast<std::size_t>(monster_index)];
    for (const ScreenRect& monster : monsters) draw_at(target, picture, monster);
}

SurfacePtr rotate_shark(Scene& scene, SDL_Surface& frame, double shark_speed) {
    const double degrees = kTiltPerSpeed * shark_speed;
    const auto key = std::make_pair(static_cast<const SDL_Surface*>(&frame), degrees);
    auto cached = scene.tilt_cache.find(key);
    if (cached == scene.tilt_cache.end()) {
        SurfacePtr turned = rotate_smooth(frame, degrees);
        const std::size_t bytes = pixel_bytes(*turned);
        if (bytes > kTiltCacheBytes - scene.tilt_cache_bytes) return turned;
        scene.tilt_cache_bytes += bytes;
        cached = scene.tilt_cache.emplace(key, std::move(turned)).first;
    }
    // The same turn of the same frame: the very pixels rotate_smooth made.
    SurfacePtr copy(SDL_DuplicateSurface(cached->second.get()));
    if (!copy) throw std::runtime_error(sdl_failure("cannot copy the turned shark"));
    return copy;
}

std::string whole_part(double value) { return std::to_string(static_cast<long long>(std::trunc(value))); }

void draw_score_text(Scene& scene, SDL_Surface& target, const Media& media, TextScreen screen, double score,
                     double high_score) {
    switch (screen) {
        case TextScreen::in_play:
            draw_text_centred(target, media, scene.text_lines[0], whole_part(score), kScoreTextY);
            break;
        case TextScreen::game_over:
            draw_text_centred(target, media, scene.text_lines[0], "Score: " + whole_part(score), kScoreTextY);
            draw_text_centred(target, media, scene.text_lines[1], "High score: " + whole_part(high_score),
                              kHighScoreTextY);
            break;
    }
}

void draw_frame(Scene& scene, SDL_Surface& target, const Media& media, const World& world, const FrameStep& step,
                const Tuning& tuning) {
    draw_at(target, *media.bg_surface, 0, 0);
    if (step.in_play) {
        draw_shark(scene, target, media, world);
        draw_hooks(target, media, world.hook_list);
        draw_monsters(target, media, world.monster_index, world.monster_list);
        draw_score_text(scene, target, media, TextScreen::in_play, step.score_shown, world.high_score);
    } else {
        draw_at(target, *media.game_over_surface, media.game_over_rect);
        draw_score_text(scene, target, media, TextScreen::game_over, step.score_shown, world.high_score);
    }
    draw_floor(target, media, world, step.floor_x, tuning);
}
