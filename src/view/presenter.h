// The window view: where each frame is drawn, and how the 490 x 765
// playfield is shown in a window of whatever size a window manager gives it
// (fullscreen, tiling). Each frame is drawn into the window's own surface
// when the window has the playfield's size, and otherwise into an off-window
// canvas that is then shown scaled: up by the largest whole number that fits,
// with sharp pixels, or down to fit, keeping its proportions; centred, on
// black.
#pragma once

#include "platform/sdl_handles.h"
#include "rules/screen_rect.h"

struct Presenter {
    // What the frame is drawn into: the window's own surface while the window
    // has the playfield's size, otherwise `scene_canvas`.
    SDL_Surface* draw_target = nullptr;
    SDL_Surface* window_surface = nullptr;  // owned by the window, made anew after a size change
    SurfacePtr scene_canvas;                // made the first time the window has another size
    bool present_failing = false;           // reported once until a frame shows again
};

// Where the playfield goes in a window of w x h pixels.
ScreenRect fit_playfield(int window_w, int window_h);

// Points `presenter.draw_target` at the surface this frame is drawn into.
// The window's surface is taken again every frame: SDL makes a new one after
// a size change. An off-window canvas takes `picture_format`, the format the
// pictures were prepared for at start-up.
void choose_frame_target(Presenter& presenter, SDL_Window& window, Uint32 picture_format);

// Shows the drawn frame in the window. A failure is reported on the error
// stream (once until frames show again); the next frame takes the window's
// surface afresh.
void present_frame(Presenter& presenter, SDL_Window& window);
