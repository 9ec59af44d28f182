/*
 * Keeps the high score as a running maximum, so repeated calls are harmless.
 */
#include "rules/score.h"

void update_high_score(World& world) {
    if (world.score > world.high_score) world.high_score = world.score;
}
