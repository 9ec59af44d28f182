/*
 * Places integer boxes by their anchors and compares them. The rect_from functions fix the size
 * first and then use the setters, which need it to find the half size. Right and bottom edges are
 * exclusive: x 10 with width 5 covers 10 to 14.
 */
#include "rules/screen_rect.h"

#include <cmath>

int to_pixel(double value) { return static_cast<int>(std::trunc(value)); }

int rect_left(const ScreenRect& r) { return r.x; }
int rect_top(const ScreenRect& r) { return r.y; }
int rect_right(const ScreenRect& r) { return r.x + r.w; }
int rect_bottom(const ScreenRect& r) { return r.y + r.h; }
// Half sizes are whole halves rounded down, as pixel rectangles need.
int rect_centre_x(const ScreenRect& r) { return r.x + r.w / 2; }
int rect_centre_y(const ScreenRect& r) { return r.y + r.h / 2; }

ScreenRect rect_from_centre(int w, int h, double cx, double cy) {
    ScreenRect r{0, 0, w, h};
    set_centre(r, cx, cy);
    return r;
}

ScreenRect rect_from_midtop(int w, int h, double cx, double top) {
    ScreenRect r{0, to_pixel(top), w, h};
    set_centre_x(r, cx);
    return r;
}

ScreenRect rect_from_midbottom(int w, int h, double cx, double bottom) {
    ScreenRect r{0, to_pixel(bottom) - h, w, h};
    set_centre_x(r, cx);
    return r;
}

// Uses the same rounded-down half as rect_centre_x, so a centre reads back as set: width 45 at
// centre 100 gives x 78, and 78 + 22 is 100.
void set_centre_x(ScreenRect& r, double cx) { r.x = to_pixel(cx) - r.w / 2; }
void set_centre_y(ScreenRect& r, double cy) { r.y = to_pixel(cy) - r.h / 2; }
void set_centre(ScreenRect& r, double cx, double cy) {
    set_centre_x(r, cx);
    set_centre_y(r, cy);
}

bool rects_overlap(const ScreenRect& a, const ScreenRect& b) {
    // Without this, a zero-width box lying inside another would pass all four comparisons below.
    if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0) return false;
    return rect_left(a) < rect_right(b) && rect_top(a) < rect_bottom(b) &&
           rect_right(a) > rect_left(b) && rect_bottom(a) > rect_top(b);
}
