// The whole part of a score, as the texts show it.
#include "view/scene.h"

#include <gtest/gtest.h>

namespace {

TEST(WholePart, TruncatesTowardZeroInPlainDigits) {
    // Repeated addition keeps the rounding error that a literal 1.0 would lose; the text must
    // still turn to 1 at the hundredth step.
    double hundred_frames = 0;
    for (int i = 0; i < 100; ++i) hundred_frames += 0.01;
    // One step fewer stays near 0.99, which rounding to nearest would already show as 1.
    double ninety_nine_frames = 0;
    for (int i = 0; i < 99; ++i) ninety_nine_frames += 0.01;
    struct Case {
        const char* name;
        double value;
        const char* shown;
    };
    const Case cases[] = {
        {"start of a run", 0, "0"},
        {"99 frames", ninety_nine_frames, "0"},
        {"100 frames: 1.0000000000000007", hundred_frames, "1"},
        {"just below a whole number", 12.999999, "12"},
        {"no separators", 123456.78, "123456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(whole_part(c.value), c.shown);
    }
}

}  // namespace
