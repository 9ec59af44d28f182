// Boxes the size of a picture, and drawing a picture at a box.
#include "view/picture_rect.h"

#include "support/expect_rect.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ScreenRect, AnchorsFromAnImageTakeItsSize) {
    SurfacePtr image(SDL_CreateRGBSurfaceWithFormat(0, 68, 49, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_NE(image, nullptr);
    expect_rect(rect_from_centre(*image, 100, 512), {66, 488, 68, 49, 134, 537, 100, 512});
    expect_rect(rect_from_midtop(*image, 100, 0), {66, 0, 68, 49, 134, 49, 100, 24});
    expect_rect(rect_from_midbottom(*image, 100, 765), {66, 716, 68, 49, 134, 765, 100, 740});
}

// A 4x4 window of black, and a 3x3 opaque image whose pixel (i, j) has red i
// and green j (plus 100 so none is black).
SurfacePtr make_target() {
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGB888));
    SDL_FillRect(target.get(), nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    return target;
}

SurfacePtr make_marked_image() {
    SurfacePtr image(SDL_CreateRGBSurfaceWithFormat(0, 3, 3, 32, SDL_PIXELFORMAT_RGB888));
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            SDL_Rect px{i, j, 1, 1};
            SDL_FillRect(image.get(), &px, SDL_MapRGB(image->format, 100 + i, 100 + j, 0));
        }
    return image;
}

TEST(ScreenRect, DrawingPutsTheTopLeftCornerAndClipsWithoutWrapping) {
    const struct {
        int x, y;
    } places[] = {{0, 0}, {2, 2}, {-1, -2}, {3, -1}, {-2, 3}, {4, 0}, {0, -3}};
    for (const auto& at : places) {
        SCOPED_TRACE(testing::Message() << "at (" << at.x << ", " << at.y << ")");
        SurfacePtr target = make_target();
        SurfacePtr image = make_marked_image();
        // The rectangle's own size plays no part.
        draw_at(*target, *image, ScreenRect{at.x, at.y, 1, 1});
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                SCOPED_TRACE(testing::Message() << "pixel (" << x << ", " << y << ")");
                const int i = x - at.x;
                const int j = y - at.y;
                const bool covered = i >= 0 && i < 3 && j >= 0 && j < 3;
                const SDL_Color c = pixel_at(*target, x, y);
                EXPECT_EQ(c.r, covered ? 100 + i : 0);
                EXPECT_EQ(c.g, covered ? 100 + j : 0);
            }
    }
}

}  // namespace
