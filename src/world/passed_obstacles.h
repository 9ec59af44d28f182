// Obstacles wholly left of both the window and the shark can never be seen
// or hit again; forgetting them keeps the lists, and every frame, short.
#pragma once

#include "shell/screen_rect.h"

#include <vector>

// `shark_reach` is the leftmost left edge the shark's box can have: its box
// is re-made from whichever frame comes next, so it is the widest frame's
// edge, not the current one's.
std::vector<ScreenRect> forget_passed(std::vector<ScreenRect> obstacles, int shark_reach);
