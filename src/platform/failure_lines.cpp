/*
 * Composes the player's failure lines; the other two functions go through failure_line, whose
 * rfind at position 0 tests only the text's start.
 */
#include "platform/failure_lines.h"

#include <SDL.h>

std::string failure_line(const std::string& what) {
    constexpr const char* kPrefix = "hookfin: ";
    return what.rfind(kPrefix, 0) == 0 ? what : kPrefix + what;
}

std::string sdl_failure(const std::string& what) { return failure_line(what + ": " + SDL_GetError()); }

std::string silent_game_line(const std::string& reason) {
    return failure_line("no audio device (" + reason + "): the game plays silently");
}
