// Obstacles wholly left of both the window and the shark can never be seen
// or hit again; forgetting them keeps the lists, and every frame, short.
#pragma once

#include "shell/screen_rect.h"

#include <vector>

std::vector<ScreenRect> forget_passed(std::vector<ScreenRect> obstacles, const ScreenRect& shark);
