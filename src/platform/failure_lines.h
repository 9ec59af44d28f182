// The one line the player sees about a failure, and the start-up error that
// carries it: "hookfin: " and what failed, with the library's reason.
#pragma once

#include <stdexcept>
#include <string>

// "hookfin: " and what failed (a text that has the prefix already keeps it).
std::string failure_line(const std::string& what);

// A start-up failure: the message is the one line the player sees.
struct StartupError : std::runtime_error {
    explicit StartupError(const std::string& what) : std::runtime_error(failure_line(what)) {}
};

// The line for a failure SDL gives the reason for: "hookfin: <what>: <reason>".
std::string sdl_failure(const std::string& what);

// The one line a game without an audio device says about it.
std::string silent_game_line(const std::string& reason);
