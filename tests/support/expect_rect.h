// A rectangle's fields and every value derived from them, checked against
// one row of expected figures. Plain rules: no SDL.
#pragma once

#include "rules/screen_rect.h"

#include <gtest/gtest.h>

struct ExpectedRect {
    int x, y, w, h, right, bottom, centre_x, centre_y;
};

inline void expect_rect(const ScreenRect& r, const ExpectedRect& e) {
    EXPECT_EQ(r.x, e.x);
    EXPECT_EQ(r.y, e.y);
    EXPECT_EQ(r.w, e.w);
    EXPECT_EQ(r.h, e.h);
    EXPECT_EQ(rect_left(r), e.x);
    EXPECT_EQ(rect_top(r), e.y);
    EXPECT_EQ(rect_right(r), e.right);
    EXPECT_EQ(rect_bottom(r), e.bottom);
    EXPECT_EQ(rect_centre_x(r), e.centre_x);
    EXPECT_EQ(rect_centre_y(r), e.centre_y);
}
