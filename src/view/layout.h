// Where things are drawn on the playfield and how the texts look. Only the
// view reads these: moving a text or the floor rebuilds no rule.
#pragma once

#include "rules/playfield.h"

#include <SDL.h>

constexpr int kPlayfieldCentreX = kPlayfieldWidth / 2;  // where the texts and the game-over picture are centred
constexpr int kFloorY = 655;                            // top edge of the floor picture
constexpr int kUprightFromBottom = 400;  // a hook whose bottom is at or below this is drawn upright
constexpr double kTiltPerSpeed = -3.0;   // degrees the shark turns per pixel per frame of speed
constexpr int kScoreTextY = 50;          // centre y of the score text
constexpr int kHighScoreTextY = 150;     // centre y of the high-score text
constexpr int kGameOverCentreY = 375;    // centre y of the game-over picture
constexpr int kFontPointSize = 40;
constexpr SDL_Color kTextColour{255, 255, 255, 255};
