// The running score (frames survived, a hundredth each) and the best score
// since the program started.
#pragma once

#include "shell/game_state.h"

#include <string>

constexpr double kScorePerFrame = 0.01;
constexpr int kScoreTextY = 50;       // centre y of the score text
constexpr int kHighScoreTextY = 150;  // centre y of the high-score text

// "main_game": the whole part of `score`; "game_over": "Score: " with it and
// "High score: " with the high score's. Any other name draws nothing. The
// score is given, since a frame of a run shows the one before its increase.
void score_display(GameState& state, const std::string& state_name, double score);
// The new high score: the score if strictly greater, else unchanged.
double update_score(double score, double high_score);
// The whole part as decimal digits, truncated toward zero.
std::string whole_part(double value);
