// A frame nobody sees (one a page runs but does not show) runs the rules
// only: it must leave the game exactly where a shown frame would, and never
// draw, turn the shark or touch the window.
#include "app/main_loop.h"
#include "rules/shark.h"

#include "support/sea_fixture.h"
#include "support/world_difference.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Situation {
    const char* name;
    std::function<void(GameState&)> set_up;
    // Events pushed before the frame of that number (counted from 0).
    std::function<void(GameState&, int frame)> events;
    int frames;
};

void none(GameState&, int) {}

// The states after each frame of the situation, frames shown or not.
std::vector<World> play(const Situation& situation, bool shown) {
    QuietGame quiet;
    GameState& s = quiet.state;
    situation.set_up(s);
    std::vector<World> after;
    std::vector<SDL_Event> batch;
    for (int frame = 0; frame < situation.frames; ++frame) {
        situation.events(s, frame);
        EXPECT_EQ(run_frame(s, batch, shown), LoopStep::go_on);
        after.push_back(s.world);
    }
    return after;
}

TEST(HiddenFrames, ChangeTheGameExactlyAsShownFramesDo) {
    const Situation situations[] = {
        {"a run with hooks, a monster, flaps and ticks",
         [](GameState& s) {
             s.world.hook_list.push_back(rect_from_midtop(*s.media.hook_surface, 300, 500));
             s.world.hook_list.push_back(rect_from_midbottom(*s.media.hook_surface, 300, 200));
             s.world.monster_list.push_back(rect_from_centre(*current_monster_frame(s.media, s.world), 420, 200));
         },
         [](GameState& s, int frame) {
             if (frame % 7 == 0) push_key(SDLK_SPACE);
             if (frame % 5 == 0) push_user_event(s.platform.timer_events[Tick::shark_swim]);
             if (frame == 9) push_user_event(s.platform.timer_events[Tick::spawn]);
             if (frame == 11) push_user_event(s.platform.timer_events[Tick::monster_bite]);
         },
         40},
        {"the frame in which the run ends, then game over",
         [](GameState& s) {
             s.world.score = 2.5;
             s.world.high_score = 1;
             s.world.hook_list.push_back(s.world.shark_rect);
         },
         none, 4},
        {"game over, then a restart",
         [](GameState& s) {
             s.world.game_active = false;
             s.world.score = 7.25;
             s.world.high_score = 9;
         },
         [](GameState&, int frame) {
             if (frame == 2) push_key(SDLK_SPACE);
         },
         6},
        {"the floor wraps", [](GameState& s) { s.world.floor_x_pos = -534; },
         [](GameState& s, int frame) {
             if (frame == 1) push_user_event(s.platform.timer_events[Tick::coral_sway]);
         },
         4},
    };
    for (const Situation& situation : situations) {
        SCOPED_TRACE(situation.name);
        const std::vector<World> shown = play(situation, true);
        const std::vector<World> hidden = play(situation, false);
        ASSERT_EQ(shown.size(), hidden.size());
        for (std::size_t frame = 0; frame < shown.size(); ++frame)
            EXPECT_EQ(world_difference(shown[frame], hidden[frame]), "") << "after frame " << frame;
    }
}

TEST(HiddenFrames, NeitherDrawNorTurnTheShark) {
    QuietGame quiet;
    GameState& s = quiet.state;
    step_frame(s);  // one shown frame: a turned shark exists
    SDL_Surface* window = SDL_GetWindowSurface(s.platform.window.get());
    ASSERT_NE(window, nullptr);
    SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 1, 2, 3));
    const SDL_Surface* turned = s.scene.rotated_shark.get();
    std::vector<SDL_Event> batch;
    for (int frame = 0; frame < 5; ++frame) {
        if (frame == 2) push_key(SDLK_SPACE);  // a new speed: a shown frame would turn the shark anew
        ASSERT_EQ(run_frame(s, batch, false), LoopStep::go_on);
    }
    EXPECT_EQ(s.scene.rotated_shark.get(), turned);
    for (const auto& [x, y] : {std::pair{0, 0}, {245, 50}, {100, 512}, {400, 700}})
        EXPECT_TRUE(same_rgb(pixel_at(*window, x, y), SDL_Color{1, 2, 3, 255})) << "drawn at " << x << ", " << y;
}

}  // namespace
