// The high-score rule.
#include "rules/score.h"

#include <gtest/gtest.h>

namespace {

// Each row gets a fresh World, so no best carries over; the update works in place on that world.
TEST(UpdateHighScore, TakesTheScoreOnlyWhenStrictlyGreater) {
    struct Case {
        const char* name;
        double score, high_score, expected;
    };
    const Case cases[] = {
        {"first run over the starting 0", 3.41, 0, 3.41},
        {"a lower run keeps the best", 2.5, 7.25, 7.25},
        {"an equal run keeps the best", 7.25, 7.25, 7.25},
        {"same whole part, larger fraction", 7.26, 7.25, 7.26},
        {"a run of nothing", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.score = c.score;
        world.high_score = c.high_score;
        update_high_score(world);
        // Exact comparison of doubles suits this rule, as each expected value is one of the two
        // inputs, not a computed figure.
        EXPECT_EQ(world.high_score, c.expected);
        EXPECT_EQ(world.score, c.score);
    }
}

}  // namespace
