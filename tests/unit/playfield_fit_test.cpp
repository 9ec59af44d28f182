// Where the 490 x 765 playfield goes in a window a window manager has given
// another size.
#include "view/presenter.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayfieldFit, WholeScaleWhenLargerShrunkToFitWhenSmallerAlwaysCentred) {
    const struct {
        int window_w, window_h;
        int x, y, w, h;
    } cases[] = {
        {490, 765, 0, 0, 490, 765},         // the window the game asks for: 1:1
        {1920, 1600, 470, 35, 980, 1530},   // fullscreen: twice, not 2.09 times
        {1470, 2295, 0, 0, 1470, 2295},     // exactly three times
        {979, 1600, 244, 417, 490, 765},    // a pixel short of twice the width: 1:1, centred
        {2000, 800, 755, 17, 490, 765},     // wide but short of twice the height
        {800, 600, 208, 0, 384, 600},       // shorter: the height decides
        {300, 1000, 0, 266, 300, 468},      // narrower: the width decides
        {489, 765, 0, 1, 489, 763},         // a pixel too narrow still shrinks
        {800, 601, 207, 0, 385, 601},       // 384.96 wide rounds to the nearest pixel
        {301, 1000, 0, 265, 301, 470},      // 469.93 high rounds the same way
        {640, 480, 166, 0, 307, 480},       // a handheld's fullscreen, 4:3: whole, the height decides
        {720, 720, 129, 0, 461, 720},       // a square handheld screen
        {0, 0, 0, 0, 0, 0},                 // nothing to show in
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window_w << " x " << c.window_h);
        const ScreenRect f = fit_playfield(c.window_w, c.window_h);
        EXPECT_EQ(f.x, c.x);
        EXPECT_EQ(f.y, c.y);
        EXPECT_EQ(f.w, c.w);
        EXPECT_EQ(f.h, c.h);
    }
}

}  // namespace
