// Whether the view's one drawing rule for hooks (upright when the bottom is
// at or below a line) shows every pair's lower hook upright and its upper
// hook upside down, for the tuning in force: start-up refuses one that does
// not, with this line.
#include "rules/obstacles.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

constexpr Size kHook{52, 320};      // the game's hook, doubled
constexpr int kUprightFrom = 400;   // the game's line

TEST(HookRoles, EveryPairIsDrawnByItsRolesOrTheLineNamesGapAndLevel) {
    struct Case {
        const char* name;
        int gap;
        std::array<int, 3> levels;
        const char* line;  // empty: every pair drawn by its roles
    };
    const Case cases[] = {
        {"the game's own gap and levels", 300, {600, 500, 400}, ""},
        {"a gap of 150", 150, {600, 500, 400},
         "with a hook gap of 150, the pair at level 600 would show its upper hook upright: its bottom, y 450, "
         "is at or below y 400, where hooks are drawn upright"},
        {"a gap of 200: the upper bottom just on the line", 200, {400, 500, 600},
         "with a hook gap of 200, the pair at level 600 would show its upper hook upright: its bottom, y 400, "
         "is at or below y 400, where hooks are drawn upright"},
        {"a gap of 201: just above it", 201, {600, 500, 400}, ""},
        {"a level so high the lower hook ends above the line", 300, {600, 500, 79},
         "with a hook gap of 300, the pair at level 79 would show its lower hook upside down: its bottom, y 399, "
         "is above y 400, where hooks are drawn upright"},
        {"the lower hook's bottom on the line", 60, {80, 300, 440}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tuning tuning;
        tuning.hook_gap = c.gap;
        tuning.hook_tops = c.levels;
        EXPECT_EQ(misdrawn_hook_pair(tuning, kHook, kUprightFrom), c.line);
    }
}

// The check places the pairs exactly as the spawner does.
TEST(HookRoles, TheCheckedPairIsTheSpawnedOne) {
    Tuning tuning;
    tuning.hook_tops.fill(500);
    SpriteSizes sprites;
    sprites.hook = kHook;
    std::mt19937 rng(3);
    const auto spawned = create_hook_pair(rng, sprites, tuning);
    const auto checked = hook_pair_at(500, kHook, tuning);
    EXPECT_EQ(rect_bottom(spawned.first), rect_bottom(checked.first));
    EXPECT_EQ(rect_bottom(spawned.second), rect_bottom(checked.second));
    EXPECT_EQ(rect_bottom(checked.second), 200);
    EXPECT_EQ(rect_bottom(checked.first), 820);
}

}  // namespace
