// How long a frame lasts at least. The game asks for 120 frames a second and
// keeps time in whole milliseconds, so a frame lasts at least 8 ms: at most
// 125 frames a second. Every speed in the game is per frame.
#pragma once

constexpr int kFramePeriodMs = 8;
