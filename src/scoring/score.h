// The running score (frames survived, a hundredth each) and the best score
// since the program started.
#pragma once

#include "shell/game_state.h"

#include <string>

constexpr double kScorePerFrame = 0.01;
constexpr int kScoreTextY = 50;       // centre y of the score text
constexpr int kHighScoreTextY = 150;  // centre y of the high-score text

// "main_game": the score's whole part; "game_over": "Score: " and
// "High score: " lines. Any other name draws nothing.
void score_display(GameState& state, const std::string& state_name);
// The new high score: the score if strictly greater, else unchanged.
double update_score(double score, double high_score);
// The whole part as decimal digits, truncated toward zero.
std::string whole_part(double value);
