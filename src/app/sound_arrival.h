// A sound output that arrives after the game started without one.
#pragma once

#include "view/media.h"

// Where the game has no sound output yet, opens the one SDL has just
// announced, loads the sounds into `media` and says so once on the error
// stream; from then on the sounds play. With a sound output open already
// (SDL also announces the devices there are at start) it does nothing, and
// where the device cannot be opened the game stays silent, saying nothing
// more.
void take_sound_output_arrival(Media& media);
