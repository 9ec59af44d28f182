// Every animation index advances the same way: up by one below its last
// value, back to zero from it.
#pragma once

constexpr int next_frame_index(int index, int last_index) { return index < last_index ? index + 1 : 0; }
