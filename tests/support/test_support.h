// Shared by the tests: a headless game started from a media folder.
#pragma once

#include "shell/game_state.h"

#include <string>

// Where the real media set lives in the source tree.
std::string media_dir();
