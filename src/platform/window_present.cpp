#include "platform/window_present.h"

#include "platform/platform_switches.h"

#if defined(__EMSCRIPTEN__)
#include "platform/opaque_pixels.h"

#include <emscripten.h>

// The canvas's pixels as an ImageData over the surface's own bytes in the
// game's memory: putImageData copies them once, with no JavaScript loop.
// The view is made again only when the memory grows (its buffer changes)
// or the canvas or the surface does.
EM_JS(int, put_pixels_on_canvas, (const void* pixels, int width, int height), {
    var canvas = Module['canvas'];
    var view = Module['hookfinCanvasView'];
    if (!view || view.canvas !== canvas || view.buffer !== HEAPU8.buffer || view.pixels !== pixels ||
        view.image.width !== width || view.image.height !== height) {
        var context = canvas.getContext('2d');
        if (!context) return 0;
        view = Module['hookfinCanvasView'] = {
            canvas: canvas, context: context, buffer: HEAPU8.buffer, pixels: pixels,
            image: new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height)
        };
    }
    view.context.putImageData(view.image, 0, 0);
    return 1;
});

static bool put_surface_on_canvas(SDL_Surface& surface) {
    if (surface.pitch != surface.w * 4) return SDL_SetError("the window surface has rows of %d bytes", surface.pitch) == 0;
    make_opaque(surface);
    return put_pixels_on_canvas(surface.pixels, surface.w, surface.h) != 0 || SDL_SetError("the canvas has no 2D context") == 0;
}
#else
static bool put_surface_on_canvas(SDL_Surface& /*surface*/) { return false; }
#endif

bool present_window_surface(SDL_Window& window, SDL_Surface& surface) {
    if (kCanvasTakesTheSurfacePixels) return put_surface_on_canvas(surface);
    return SDL_UpdateWindowSurface(&window) == 0;
}
