// Game controllers in the game's own process, through SDL's virtual pads: the
// same SDL events a real pad gives (this machine has no /dev/uinput, so no
// pad the kernel sees can be made here).
#include "app/main_loop.h"
#include "platform/controllers.h"

#include "rules/score.h"
#include "support/sea_fixture.h"
#include "support/test_support.h"
#include "rules/shark.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// SDL hands a pad's buttons only to a program whose window has the keyboard
// focus, as a player's window has; the dummy video driver never gives it.
const bool kPadsReachAWindowWithoutFocus = setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1) == 0;

// A virtual pad that SDL takes for a game controller with every button, or
// with the type of an arcade stick, a joystick with 8 buttons that SDL has
// no mapping for; attached for the object's lifetime unless unplugged
// earlier. The test holds its own joystick handle to move the buttons.
class VirtualPad {
public:
    explicit VirtualPad(SDL_JoystickType type = SDL_JOYSTICK_TYPE_GAMECONTROLLER) {
        const bool mapped = type == SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        const int device_index = SDL_JoystickAttachVirtual(type, mapped ? 6 : 2, mapped ? SDL_CONTROLLER_BUTTON_MAX : 8, 0);
        if (device_index < 0) throw std::runtime_error(std::string("no virtual pad: ") + SDL_GetError());
        stick_ = SDL_JoystickOpen(device_index);
        if (stick_ == nullptr) throw std::runtime_error(std::string("cannot open the virtual pad: ") + SDL_GetError());
        id_ = SDL_JoystickInstanceID(stick_);
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // Takes effect at SDL's next look at its devices (the next frame).
    void set(int button, bool down) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(stick_, button, down ? 1 : 0), 0) << SDL_GetError();
    }
    void unplug() {
        if (stick_ == nullptr) return;
        SDL_JoystickClose(stick_);
        stick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
    }

private:
    SDL_Joystick* stick_ = nullptr;
    SDL_JoystickID id_ = -1;
};

// The speed a kick leaves the shark with at the end of the frame that reads it.
double kicked_speed(const GameState& s) { return s.rules.tuning.kick_speed + s.rules.tuning.gravity; }

// A frame with the button going down, and one with it going up again.
void tap(GameState& s, VirtualPad& pad, int button) {
    pad.set(button, true);
    step_frame(s);
}
void release(GameState& s, VirtualPad& pad, int button) {
    pad.set(button, false);
    step_frame(s);
}

// A run that has just ended, with a score to forget.
void end_the_run(GameState& s) {
    s.world.game_active = false;
    s.world.hook_list = {ScreenRect{300, 600, 52, 320}};
    s.world.score = 4.5;
}

constexpr SDL_JoystickType kMapped = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
constexpr SDL_JoystickType kStick = SDL_JOYSTICK_TYPE_ARCADE_STICK;

std::string button_name(SDL_JoystickType type, int button) {
    if (type == kMapped) return SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    return "arcade stick button " + std::to_string(button);
}

// A mapped pad's face buttons and Start, and every button of a stick SDL has
// no mapping for. A mapped pad's buttons also arrive as a joystick's: still
// one press, so a restart is never a kick as well.
TEST(Controllers, TheFaceButtonsAndStartKickAndRestartAndNoOtherButtonDoes) {
    const struct {
        SDL_JoystickType type;
        int button;
        bool presses;
    } cases[] = {
        {kMapped, SDL_CONTROLLER_BUTTON_A, true},         {kMapped, SDL_CONTROLLER_BUTTON_B, true},
        {kMapped, SDL_CONTROLLER_BUTTON_X, true},         {kMapped, SDL_CONTROLLER_BUTTON_Y, true},
        {kMapped, SDL_CONTROLLER_BUTTON_START, true},     {kMapped, SDL_CONTROLLER_BUTTON_BACK, false},
        {kMapped, SDL_CONTROLLER_BUTTON_GUIDE, false},    {kMapped, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false},
        {kMapped, SDL_CONTROLLER_BUTTON_DPAD_UP, false},  {kMapped, SDL_CONTROLLER_BUTTON_LEFTSTICK, false},
        {kStick, 0, true},                                {kStick, 4, true},
        {kStick, 7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(button_name(c.type, c.button));
        QuietGame quiet;
        GameState& s = quiet.state;
        VirtualPad pad(c.type);
        step_frame(s);  // the pad's arrival
        ASSERT_EQ(s.platform.controllers.size(), 1u);

        // In a run: a kick.
        tap(s, pad, c.button);
        EXPECT_EQ(s.world.shark_speed == kicked_speed(s), c.presses) << "speed " << s.world.shark_speed;
        release(s, pad, c.button);

        // After a run: a new one, and no kick in the same press.
        end_the_run(s);
        step_frame(s);
        ASSERT_FALSE(s.world.game_active);
        tap(s, pad, c.button);
        EXPECT_EQ(s.world.game_active, c.presses);
        EXPECT_EQ(s.world.hook_list.empty(), c.presses);
        if (c.presses) {
            EXPECT_EQ(s.world.score, s.rules.tuning.score_per_frame);
            EXPECT_EQ(s.world.shark_speed, s.rules.tuning.gravity) << "the press that restarts also kicked";
        }
    }
}

TEST(Controllers, AHeldButtonIsOneKick) {
    for (const SDL_JoystickType type : {kMapped, kStick}) {
        SCOPED_TRACE(button_name(type, 0));
        QuietGame quiet;
        GameState& s = quiet.state;
        VirtualPad pad(type);
        step_frame(s);
        tap(s, pad, SDL_CONTROLLER_BUTTON_A);
        ASSERT_EQ(s.world.shark_speed, kicked_speed(s));
        // Held for a fifth of a second, then let go: the shark only falls back.
        double speed = s.world.shark_speed;
        for (int frame = 0; frame < 25; ++frame) {
            step_frame(s);
            EXPECT_GT(s.world.shark_speed, speed) << "kicked again in held frame " << frame;
            speed = s.world.shark_speed;
        }
        release(s, pad, SDL_CONTROLLER_BUTTON_A);
        EXPECT_GT(s.world.shark_speed, speed) << "letting go kicked";
        // The next press is a kick again.
        tap(s, pad, SDL_CONTROLLER_BUTTON_A);
        EXPECT_EQ(s.world.shark_speed, kicked_speed(s));
    }
}

// A browser announces a pad by its first press, with that button down when
// the pad arrives and no event for it; some SDL drivers send that state as
// an event too. Either way the press counts, once, on the game-over screen
// a restart and no kick; held on, it is no second press, and the next one
// counts again.
TEST(Controllers, APadArrivingWithAPressButtonDownIsOnePress) {
    const struct {
        SDL_JoystickType type;
        int button;
        bool presses;
        bool as_an_event_too;
    } cases[] = {
        {kMapped, SDL_CONTROLLER_BUTTON_A, true, false},    {kMapped, SDL_CONTROLLER_BUTTON_START, true, true},
        {kMapped, SDL_CONTROLLER_BUTTON_BACK, false, false}, {kStick, 3, true, false},
        {kStick, 3, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(button_name(c.type, c.button) + (c.as_an_event_too ? ", sent as an event too" : ""));
        QuietGame quiet;
        GameState& s = quiet.state;
        end_the_run(s);
        step_frame(s);
        VirtualPad pad(c.type);
        pad.set(c.button, true);
        SDL_JoystickUpdate();  // the pad takes the button's state
        if (!c.as_an_event_too) {
            SDL_FlushEvent(SDL_JOYBUTTONDOWN);
            SDL_FlushEvent(SDL_CONTROLLERBUTTONDOWN);
        }
        step_frame(s);  // the pad's arrival
        ASSERT_EQ(s.platform.controllers.size(), 1u);
        EXPECT_EQ(s.world.game_active, c.presses);
        if (!c.presses) continue;
        EXPECT_EQ(s.world.shark_speed, s.rules.tuning.gravity) << "the press that restarted also kicked";
        step_frames(s, 5);
        EXPECT_GT(s.world.shark_speed, 0) << "the held button kicked";
        release(s, pad, c.button);
        tap(s, pad, c.button);
        EXPECT_EQ(s.world.shark_speed, kicked_speed(s)) << "the next press did not kick";
    }
}

TEST(Controllers, APadAttachedBeforeStartUpWorksAtOnce) {
    MediaFolder media;
    // The pad is there before the game starts: SDL's controller support is
    // already up to see it, and the game's start-up finds it attached.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    auto pad = std::make_unique<VirtualPad>();
    // Timers on the game's clock, which no test frame moves: no ticks.
    const TimerArming quiet_timers = [](RepeatingTimers& timers, std::uint32_t type, std::uint32_t period) {
        arm_game_clock_timer(timers, type, period);
        return true;
    };
    HeadlessGame game(media.path, 1, quiet_timers);
    GameState& s = game.state;
    step_frame(s);  // reads the pad's arrival, announced before start-up
    tap(s, *pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(s.world.shark_speed, kicked_speed(s));
    pad.reset();  // before the game's session ends SDL
}

TEST(Controllers, APadPulledOutMidRunChangesNothingElse) {
    for (const SDL_JoystickType type : {kMapped, kStick}) {
        SCOPED_TRACE(button_name(type, 0));
        QuietGame quiet;
        GameState& s = quiet.state;
        VirtualPad pad(type);
        step_frame(s);
        // Pulled out while its button is held, in the middle of a rise.
        tap(s, pad, SDL_CONTROLLER_BUTTON_A);
        const double speed = s.world.shark_speed;
        const double score = s.world.score;
        pad.unplug();
        step_frame(s);
        EXPECT_TRUE(s.platform.controllers.empty()) << "the pad was not closed";
        EXPECT_TRUE(s.world.game_active);
        EXPECT_EQ(s.world.shark_speed, speed + s.rules.tuning.gravity);
        EXPECT_EQ(s.world.score, score + s.rules.tuning.score_per_frame);
        // The keyboard still plays.
        push_key(SDLK_SPACE);
        step_frame(s);
        EXPECT_EQ(s.world.shark_speed, kicked_speed(s));
    }
}

TEST(Controllers, TwoPadsBothPlayAndOneLeavingLeavesTheOther) {
    QuietGame quiet;
    GameState& s = quiet.state;
    VirtualPad first;
    step_frame(s);
    VirtualPad second;  // plugged in during the run
    step_frame(s);
    ASSERT_EQ(s.platform.controllers.size(), 2u);
    for (VirtualPad* pad : {&second, &first}) {
        step_frames(s, 10);
        tap(s, *pad, SDL_CONTROLLER_BUTTON_B);
        EXPECT_EQ(s.world.shark_speed, kicked_speed(s));
        release(s, *pad, SDL_CONTROLLER_BUTTON_B);
    }
    first.unplug();
    step_frames(s, 10);
    ASSERT_EQ(s.platform.controllers.size(), 1u);
    tap(s, second, SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(s.world.shark_speed, kicked_speed(s));
}

// A handheld's way out, with only a pad: Back and Start held together for a
// second end the game. Start held alone is one kick and no more, and Back
// let go before the second is up starts the count again.
TEST(Controllers, BackAndStartHeldTogetherForASecondQuit) {
    QuietGame quiet;
    GameState& s = quiet.state;
    VirtualPad pad;
    step_frame(s);  // the pad's arrival
    // Frames for about `ms` of SDL's clock, each of which must go on.
    const auto frames_for = [&s](Uint32 ms) {
        const Uint32 until = SDL_GetTicks() + ms;
        while (!SDL_TICKS_PASSED(SDL_GetTicks(), until)) {
            if (step_frame(s) == LoopStep::quit) return false;
            SDL_Delay(10);
        }
        return true;
    };

    pad.set(SDL_CONTROLLER_BUTTON_START, true);
    ASSERT_EQ(step_frame(s), LoopStep::go_on);
    EXPECT_EQ(s.world.shark_speed, kicked_speed(s)) << "a short Start no longer kicks";
    EXPECT_TRUE(frames_for(kQuitHoldMs + 200)) << "Start alone quit";

    pad.set(SDL_CONTROLLER_BUTTON_BACK, true);
    EXPECT_TRUE(frames_for(kQuitHoldMs / 2)) << "half a second of Back and Start quit";
    pad.set(SDL_CONTROLLER_BUTTON_BACK, false);
    EXPECT_TRUE(frames_for(kQuitHoldMs / 2 + 200)) << "Back let go, and still the game quit";

    pad.set(SDL_CONTROLLER_BUTTON_BACK, true);
    EXPECT_FALSE(frames_for(kQuitHoldMs + 300)) << "Back and Start held for a second did not quit";
}

}  // namespace
