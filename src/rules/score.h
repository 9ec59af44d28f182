// The running score (frames survived, a hundredth each) and the best score
// since the program started.
#pragma once

#include "rules/world.h"

// The high score becomes the score if that is strictly greater.
void update_high_score(World& world);
