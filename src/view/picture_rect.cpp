/*
 * Boxes take their size from the surface's own w and h and leave the placing to overloads on plain
 * numbers; both ways of drawing end in one unscaled blit.
 */
#include "view/picture_rect.h"

Size size_of(const SDL_Surface& image) { return {image.w, image.h}; }

ScreenRect rect_from_centre(const SDL_Surface& image, double cx, double cy) {
    return rect_from_centre(image.w, image.h, cx, cy);
}
ScreenRect rect_from_midtop(const SDL_Surface& image, double cx, double top) {
    return rect_from_midtop(image.w, image.h, cx, top);
}
ScreenRect rect_from_midbottom(const SDL_Surface& image, double cx, double bottom) {
    return rect_from_midbottom(image.w, image.h, cx, bottom);
}

void draw_at(SDL_Surface& target, SDL_Surface& image, int x, int y) {
    // SDL writes the clipped rectangle back into dst, so it is a local.
    SDL_Rect dst{x, y, image.w, image.h};
    SDL_BlitSurface(&image, nullptr, &target, &dst);
}

void draw_at(SDL_Surface& target, SDL_Surface& image, const ScreenRect& at) { draw_at(target, image, at.x, at.y); }
