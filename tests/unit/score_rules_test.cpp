// The high-score rule and the whole part the texts show.
#include "scoring/score.h"

#include <gtest/gtest.h>

namespace {

TEST(UpdateScore, TakesTheScoreOnlyWhenStrictlyGreater) {
    struct Case {
        const char* name;
        double score, high_score, expected;
    };
    // Equality and the all-zero pair matter here: neither may replace the stored best, so 7.25
    // against 7.25 returns 7.25.
    const Case cases[] = {
        {"first run over the starting 0", 3.41, 0, 3.41},
        {"a lower run keeps the best", 2.5, 7.25, 7.25},
        {"an equal run keeps the best", 7.25, 7.25, 7.25},
        {"same whole part, larger fraction", 7.26, 7.25, 7.26},
        {"a run of nothing", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Exact comparison of doubles works because each expected value is one of the two inputs,
        // unchanged.
        EXPECT_EQ(update_score(c.score, c.high_score), c.expected);
    }
}

TEST(WholePart, TruncatesTowardZeroInPlainDigits) {
    // Added up frame by frame, since 0.01 has no exact binary form and the sum lands slightly off
    // 1.
    double hundred_frames = 0;
    for (int i = 0; i < 100; ++i) hundred_frames += 0.01;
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
        // Rounding would fail here: 0.99 must still show 0, and 12.999999 must show 12, not 13.
        EXPECT_EQ(whole_part(c.value), c.shown);
    }
}

}  // namespace
