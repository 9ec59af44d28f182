// Dropping obstacles that lie wholly left of both the window and the shark.
#include "rules/obstacles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ForgetPassed, DropsOnlyWhatIsWhollyLeftOfTheWindowAndTheShark) {
    struct Case {
        const char* name;
        int shark_reach;  // the leftmost left edge of the shark's box
        ScreenRect obstacle;
        bool kept;
    };
    const Case cases[] = {
        {"right edge at 0: gone", 66, {-52, 100, 52, 320}, false},
        {"right edge at 1: one column still in sight", 66, {-51, 100, 52, 320}, true},
        {"beyond the right edge", 66, {674, 100, 52, 320}, true},
        // A shark reaching past the window's left edge can still be hit.
        {"left of the window but not of the shark", -20, {-40, 100, 30, 30}, true},
        {"left of both", -20, {-50, 100, 30, 30}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ScreenRect> kept = forget_passed({c.obstacle}, c.shark_reach);
        EXPECT_EQ(kept.size(), c.kept ? 1u : 0u);
    }
}

TEST(ForgetPassed, KeepsTheOrderOfWhatRemains) {
    const std::vector<ScreenRect> kept =
        forget_passed({{-60, 0, 52, 1}, {10, 1, 52, 1}, {-60, 2, 52, 1}, {300, 3, 52, 1}, {-100, 4, 52, 1}}, 66);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].y, 1);
    EXPECT_EQ(kept[1].y, 3);
}

}  // namespace
