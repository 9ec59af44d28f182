// The whole game as the app holds it: the platform's handles, the media, the
// view's state, and the world with what its rules are given. Declaration
// order is also the order of release, last first: the world first, the
// window last.
#pragma once

#include "platform/controllers.h"
#include "platform/display_scale.h"
#include "platform/sdl_handles.h"
#include "platform/sound.h"
#include "platform/timers.h"
#include "rules/step.h"
#include "view/media.h"
#include "view/presenter.h"
#include "view/scene.h"

// The window, the timers and the controllers: what the platform holds for
// the game (the SDL family itself is brought up and shut down by SdlSession,
// which outlives it).
struct PlatformHandles {
    WindowPtr window;  // released last
    // Read at start-up and whenever the window moves to another display.
    DisplayScaleReader read_display_scale = display_scale;
    TimerEvents timer_events;
    SoundStarter start_sound;
    // The game controllers attached, open so that their presses arrive.
    OpenControllers controllers;
    RepeatingTimers timers;  // the game-clock timers, plain data
    // The sounds are still on their way (platform/late_files.h): the game
    // plays silently until they come.
    bool sounds_to_come = false;
};

// What a page keeps to draw a picture between the last two frames
// (view/between_frames.h).
struct LastFrames {
    World earlier;          // the world before the newest frame
    int earlier_floor_x = 0;
    FrameStep newest_step;  // what the newest frame's rules left
};

struct GameState {
    PlatformHandles platform;
    Media media;
    Presenter presenter;
    Scene scene;
    Rules rules;
    World world;
    LastFrames last_frames;
};
