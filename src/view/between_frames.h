// The picture of a moment between two game frames. The rules step whole
// frames of 8 ms; a screen shows pictures at its own beat (60, 90, 120 or
// 144 a second), so a picture drawn straight from the newest frame would
// move the hooks 10 px on one picture and 15 or 5 on the next. A picture
// drawn `fraction` of the way from the frame before the newest to the
// newest moves everything by the time that passed between the pictures.
// Only positions are placed between: the shark's tilt, the texts and which
// picture each animation shows come from the newest frame. At fraction 1 the
// picture is the newest frame's, exactly.
#pragma once

#include "rules/world.h"

// The newest world with each thing that moves placed `fraction` (taken
// within 0 and 1) of the way
// from where it stood in `earlier`. A thing with no counterpart in
// `earlier` (a hook pair just spawned), or one that jumped (the shark at a
// new run), stands where the newest frame has it.
World world_between(const World& earlier, const World& newest, double fraction);

// Where the floor is drawn between two frames' floor positions: the floor
// repeats every `period` pixels, so a wrap is a step of one pixel too.
int floor_between(int earlier_x, int newest_x, int period, double fraction);
