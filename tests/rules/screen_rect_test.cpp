// Rectangles placed by anchors, truncated toward zero, and their overlap.
#include "rules/screen_rect.h"

#include "support/expect_rect.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each row lists left, top, width, height, right, bottom and centre, so placement and derived
// values are checked together. Half the size is an integer division: 51 halves to 25, so a centre
// of 0 gives left -25, and -25 + 25 reads back as 0.
TEST(ScreenRect, AnchorsPlaceTheRectangleAndDeriveItsValues) {
    struct Case {
        std::string name;
        ScreenRect made;
        ExpectedRect expected;
    };
    // Fractions are cut before the offset is applied. A midbottom x of 1.9 becomes 1, and 1 - 5
    // gives left -4; cutting after the offset would turn -3.1 into -3.
    const Case cases[] = {
        {"centre of a 68x49 shark", rect_from_centre(68, 49, 100, 512), {66, 488, 68, 49, 134, 537, 100, 512}},
        // Odd sizes: the half is rounded down on both the way in and the way out.
        {"centre of an odd 51x51", rect_from_centre(51, 51, 0, 0), {-25, -25, 51, 51, 26, 26, 0, 0}},
        {"midtop", rect_from_midtop(80, 60, 700, 500), {660, 500, 80, 60, 740, 560, 700, 530}},
        {"midtop, odd width", rect_from_midtop(41, 10, 10, -20), {-10, -20, 41, 10, 31, -10, 10, -15}},
        {"midbottom", rect_from_midbottom(80, 60, 700, 200), {660, 140, 80, 60, 740, 200, 700, 170}},
        {"midbottom, odd height", rect_from_midbottom(7, 9, 3, 0), {0, -9, 7, 9, 7, 0, 3, -5}},
        {"fractional centre truncated", rect_from_centre(10, 10, 245.99, -0.5), {240, -5, 10, 10, 250, 5, 245, 0}},
        {"fractional midtop truncated", rect_from_midtop(10, 10, -3.5, 512.9), {-8, 512, 10, 10, 2, 522, -3, 517}},
        {"fractional midbottom truncated", rect_from_midbottom(10, 10, 1.9, -3.5), {-4, -13, 10, 10, 6, -3, 1, -8}},
        {"zero size", rect_from_centre(0, 0, 5, 6), {5, 6, 0, 0, 5, 6, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_rect(c.made, c.expected);
    }
}

// A move sets the centre and must leave the size alone. Centre y -3.5 becomes -3, so the top is -3
// - 24 = -27 with the height still 49.
TEST(ScreenRect, MovingByAnAnchorKeepsTheSizeAndTruncatesTowardZero) {
    struct Case {
        std::string name;
        void (*move)(ScreenRect&);
        ExpectedRect expected;
    };
    // 68x49 at (66, 488): centre (100, 512).
    const Case cases[] = {
        // The double sum is already exactly 513 before truncation.
        {"centre y 512 + 0.9999999999999999", [](ScreenRect& r) { set_centre_y(r, 512 + 0.9999999999999999); },
         {66, 489, 68, 49, 134, 538, 100, 513}},
        {"centre y 512.9", [](ScreenRect& r) { set_centre_y(r, 512.9); }, {66, 488, 68, 49, 134, 537, 100, 512}},
        {"centre y -3.5", [](ScreenRect& r) { set_centre_y(r, -3.5); }, {66, -27, 68, 49, 134, 22, 100, -3}},
        {"centre x lowered by 5", [](ScreenRect& r) { set_centre_x(r, rect_centre_x(r) - 5); },
         {61, 488, 68, 49, 129, 537, 95, 512}},
        {"centre x -0.999", [](ScreenRect& r) { set_centre_x(r, -0.999); }, {-34, 488, 68, 49, 34, 537, 0, 512}},
        {"centre both", [](ScreenRect& r) { set_centre(r, 245.5, 375.5); }, {211, 351, 68, 49, 279, 400, 245, 375}},
        {"far beyond the window", [](ScreenRect& r) { set_centre(r, 10000, -10000); },
         {9966, -10024, 68, 49, 10034, -9975, 10000, -10000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilt for each row, so a move starts from the same rectangle whatever the row order.
        ScreenRect r = rect_from_centre(68, 49, 100, 512);
        c.move(r);
        expect_rect(r, c.expected);
    }
}

// The same fraction gives two results. Alone, 0.9999999999999999 is below 1 and becomes 0; added
// to 512 it rounds in the double sum to exactly 513, leaving nothing to cut.
TEST(ScreenRect, TruncationIsTowardZero) {
    const struct {
        double value;
        int pixel;
    } cases[] = {{512.9, 512}, {-3.5, -3}, {-0.5, 0}, {512 + 0.9999999999999999, 513}, {0.9999999999999999, 0},
                 {-7.0, -7}, {1e9, 1000000000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(to_pixel(c.value), c.pixel);
    }
}

// Right and bottom edges are exclusive: a box at 0 of width 10 covers columns 0 to 9, so one
// starting at 10 only touches it, while one at 9 shares a column.
TEST(ScreenRect, OverlapNeedsSharedArea) {
    struct Case {
        std::string name;
        ScreenRect a, b;
        bool overlap;
    };
    // A zero-width box at x 5 passes the edge comparisons 0 < 5 and 5 < 10 yet holds no area, so
    // comparing edges alone would not give the false expected here.
    const Case cases[] = {
        {"side by side, touching", {0, 0, 10, 10}, {10, 0, 10, 10}, false},
        {"one pixel column shared", {0, 0, 10, 10}, {9, 0, 10, 10}, true},
        {"stacked, touching", {0, 0, 10, 10}, {0, 10, 10, 10}, false},
        {"one pixel row shared", {0, 0, 10, 10}, {0, 9, 10, 10}, true},
        {"corners touching", {0, 0, 10, 10}, {10, 10, 10, 10}, false},
        {"one corner pixel shared", {0, 0, 10, 10}, {9, 9, 10, 10}, true},
        {"one inside the other", {0, 0, 100, 100}, {40, 40, 2, 2}, true},
        {"apart", {0, 0, 10, 10}, {50, 50, 10, 10}, false},
        {"negative coordinates", {-20, -20, 15, 15}, {-6, -6, 10, 10}, true},
        {"zero width inside", {0, 0, 10, 10}, {5, 0, 0, 10}, false},
        {"zero height inside", {0, 0, 10, 10}, {0, 5, 10, 0}, false},
        {"zero size inside", {0, 0, 10, 10}, {5, 5, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(rects_overlap(c.a, c.b), c.overlap);
        EXPECT_EQ(rects_overlap(c.b, c.a), c.overlap);
    }
}

}  // namespace
