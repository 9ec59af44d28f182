// The player's shark: falls under gravity, flaps upward, tilts with its speed.
#pragma once

#include "shell/game_state.h"

constexpr int kSharkX = 100;          // the shark's centre x never changes
constexpr int kSharkStartY = 512;     // centre y at the start of every run
constexpr double kFlapSpeed = -5.0;   // pixels per frame, upward
constexpr double kTiltPerSpeed = -3.0;  // degrees of turn per pixel per frame
constexpr int kLastSharkFrame = 4;

// Sets the speed to the flap speed, whatever it was: flaps never stack.
void flap(GameState& state);

// The frame turned by the tilt of the current speed, in a new alpha image.
// Turns already made are copied from the state's tilt cache.
SurfacePtr rotate_shark(GameState& state, SDL_Surface& frame);

struct SharkPose {
    SDL_Surface* frame;
    ScreenRect rect;
};
// The current animation frame, boxed at x kSharkX and the shark's centre y.
SharkPose shark_animation(const GameState& state);

// The leftmost left edge that any of the five frames gives the shark's box
// at x kSharkX: the furthest left the shark can reach at an animation tick.
int shark_leftmost_edge(const GameState& state);

// Gravity and the move, once per frame of a run.
void move_shark(GameState& state);
// The current frame tilted by the speed, kept in rotated_shark and drawn
// hanging from the untilted box's corner.
void draw_shark(GameState& state);

// On every shark animation tick, in both game states.
void advance_shark_frame(GameState& state);
