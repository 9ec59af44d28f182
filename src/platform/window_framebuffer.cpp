/*
 * Picks SDL's framebuffer hint from the current video driver, and words an error from that same
 * driver and hint. SDL's video must be started before the choice: until then the driver is null
 * and no hint is set.
 */
#include "platform/window_framebuffer.h"

#include <SDL.h>

#include <cstring>

namespace {

constexpr const char* kDriversWithPlainFramebuffer[] = {"x11", "windows"};

bool has_plain_framebuffer(const char* video_driver) {
    if (video_driver == nullptr) return false;
    // Compares the text, as the driver's name is a different pointer from the table's.
    for (const char* name : kDriversWithPlainFramebuffer)
        if (std::strcmp(video_driver, name) == 0) return true;
    return false;
}

}  // namespace

void choose_window_framebuffer() {
    if (has_plain_framebuffer(SDL_GetCurrentVideoDriver())) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

std::string no_window_surface_reason() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    // An unset hint counts as any framebuffer.
    const bool plain_only = hint != nullptr && (*hint == '0' || SDL_strcasecmp(hint, "false") == 0 ||
                                                SDL_strcasecmp(hint, "software") == 0);
    return std::string("SDL's ") + (driver != nullptr ? driver : "unknown") + " video driver gave no window surface (" +
           (plain_only ? "a plain framebuffer was asked for" : "any framebuffer would do") + ") and no reason";
}
