// Telling the player about a failure that ends the game.
#pragma once

#include <string>

// The one line ("hookfin: " and what failed) goes to the error stream and,
// where that leads nowhere (a Windows program started from Explorer has no
// console), into a message box as well. Where the browser runs the frames, a
// frame's failure is reported here too and ends the game with status 1.
void report_failure(const std::string& what);
