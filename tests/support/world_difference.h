// Two worlds compared field by field, for tests that run the same play two
// ways. Plain rules types only: the rules' own tests use it without SDL.
#pragma once

#include "rules/world.h"

#include <sstream>
#include <string>
#include <vector>

inline std::string rects_text(const std::vector<ScreenRect>& rects) {
    std::ostringstream out;
    for (const ScreenRect& r : rects) out << "(" << r.x << "," << r.y << " " << r.w << "x" << r.h << ")";
    return out.str();
}

// Empty when every field is the same; otherwise each field that differs,
// with both values.
inline std::string world_difference(const World& a, const World& b) {
    std::ostringstream out;
    out.precision(17);
    const auto field = [&out](const char* name, const auto& x, const auto& y) {
        if (!(x == y)) out << name << ": " << x << " vs " << y << "; ";
    };
    field("game_active", a.game_active, b.game_active);
    field("shark_rect", rects_text({a.shark_rect}), rects_text({b.shark_rect}));
    field("shark_speed", a.shark_speed, b.shark_speed);
    field("shark_index", a.shark_index, b.shark_index);
    field("hook_list", rects_text(a.hook_list), rects_text(b.hook_list));
    field("monster_list", rects_text(a.monster_list), rects_text(b.monster_list));
    field("monster_index", a.monster_index, b.monster_index);
    field("floor_x_pos", a.floor_x_pos, b.floor_x_pos);
    field("floor_index", a.floor_index, b.floor_index);
    field("score", a.score, b.score);
    field("high_score", a.high_score, b.high_score);
    field("frames_run", a.frames_run, b.frames_run);
    return out.str();
}
