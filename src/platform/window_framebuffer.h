// The framebuffer behind the window's surface: which one SDL is asked for,
// and why a window got none.
#pragma once

#include <string>

// Asks SDL, before it first makes a window surface, for the video driver's
// plain shared-memory framebuffer where it has one (X11, Windows): the game
// draws into the window's own surface, and a plain framebuffer presents it
// directly, measured cheaper than SDL's own framebuffer, which would bring
// up OpenGL (in software, on many machines) only to copy it again. Other
// drivers have none (Wayland; KMSDRM on consoles and handhelds): there SDL's
// own framebuffer is the only way to a window surface, and asking for the
// plain one would leave the window without any.
void choose_window_framebuffer();

// Why the window has no surface, in words for the player, where SDL gives
// none: the video driver and what was asked of it.
std::string no_window_surface_reason();
