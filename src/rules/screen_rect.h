// Integer screen rectangle placed by anchor points. Fractional coordinates are
// summed in double precision and truncated toward zero when assigned.
#pragma once

struct ScreenRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// Truncation toward zero of a double-precision coordinate.
int to_pixel(double value);

int rect_left(const ScreenRect& r);
int rect_top(const ScreenRect& r);
int rect_right(const ScreenRect& r);
int rect_bottom(const ScreenRect& r);
int rect_centre_x(const ScreenRect& r);
int rect_centre_y(const ScreenRect& r);

ScreenRect rect_from_centre(int w, int h, double cx, double cy);
ScreenRect rect_from_midtop(int w, int h, double cx, double top);
ScreenRect rect_from_midbottom(int w, int h, double cx, double bottom);

// Moves by an anchor, keeping the size.
void set_centre_x(ScreenRect& r, double cx);
void set_centre_y(ScreenRect& r, double cy);
void set_centre(ScreenRect& r, double cx, double cy);

// Edges that only touch do not overlap; an empty rectangle overlaps nothing.
bool rects_overlap(const ScreenRect& a, const ScreenRect& b);
