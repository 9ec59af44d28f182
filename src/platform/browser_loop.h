// Where the browser runs the frames (a page): handing the game's frames to
// the browser's frame callback, and telling the page how many have run.
// Elsewhere both do nothing.
#pragma once

#include <cstdint>
#include <functional>

// Calls `frames` from each of the browser's frame callbacks, with the
// browser's clock in milliseconds, until it returns false. It never
// returns: the game's stack is given up to the browser, so what the
// callback uses must live on the heap. Elsewhere it returns at once.
void hand_frames_to_browser(std::function<bool(double now_ms)> frames);
// How many frames the game has run, for the page to read beside the
// pictures it gets (Module.gameFrames).
void tell_page_frames_run(std::uint64_t frames);
