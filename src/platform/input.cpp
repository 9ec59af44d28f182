/*
 * Moves SDL's queued events into a batch and tells single events apart by type, keeping no state
 * between calls.
 */
#include "platform/input.h"

void take_events(std::vector<SDL_Event>& batch) {
    SDL_PumpEvents();
    // With a null buffer SDL only counts, so the batch is sized before events are removed.
    const int pending = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    batch.resize(static_cast<std::size_t>(pending > 0 ? pending : 0));
    if (batch.empty()) return;
    const int taken = SDL_PeepEvents(batch.data(), pending, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    // An error gives -1 and fewer events may come than counted: only filled entries stay.
    batch.resize(static_cast<std::size_t>(taken > 0 ? taken : 0));
}

bool is_window_close(const SDL_Event& event) {
    return event.type == SDL_QUIT ||
           (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}

bool is_display_change(const SDL_Event& event) {
    return event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED;
}

bool is_space_press(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == SDLK_SPACE;
}
