// The playfield: the sea the game is played in, in game pixels. A window of
// this size shows it one to one; any other size shows it scaled. The browser
// page's build reads these two (cmake/web_site_stamp.cmake).
#pragma once

constexpr int kPlayfieldWidth = 490;
constexpr int kPlayfieldHeight = 765;
