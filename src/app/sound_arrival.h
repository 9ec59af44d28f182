// A sound output that arrives after the game started without one.
#pragma once

#include "app/game.h"
#include "view/media.h"

// Where the game has no sound output yet, opens the one SDL has just
// announced, loads the sounds into `media` and says so once on the error
// stream; from then on the sounds play. With a sound output open already
// (SDL also announces the devices there are at start) it does nothing, and
// where the device cannot be opened the game stays silent, saying nothing
// more.
// While the sounds are still to come, it only opens the output.
void take_sound_output_arrival(Media& media, bool sounds_to_come);

// While the sounds are still to come (a page fetches them after its first
// picture), loads them once they have arrived; from then on they play. A
// file that does not arrive leaves the game silent (the page says so), and
// so does one that arrives but does not load, said once on the error
// stream. Either way the game plays on, and looks no more.
void take_late_sounds(GameState& state);
