/*
 * Checks a 68 x 49 box centred on (100, 512); half of 49 counts as 24, giving top 488.
 */
#include "shell/screen_rect.h"

#include <gtest/gtest.h>

TEST(ScreenRect, CentreAnchor) {
    const ScreenRect r = rect_from_centre(68, 49, 100, 512);
    EXPECT_EQ(r.x, 66);
    EXPECT_EQ(r.y, 488);
    EXPECT_EQ(rect_right(r), 134);
    EXPECT_EQ(rect_bottom(r), 537);
    EXPECT_EQ(rect_centre_x(r), 100);
    EXPECT_EQ(rect_centre_y(r), 512);
}
