// Pixels made opaque for a reader of their fourth byte as alpha: a page's
// canvas takes the window surface's bytes as they are in memory.
#pragma once

#include <SDL.h>

// Sets the alpha byte of every pixel of a 32-bit image without an alpha
// channel (whose fourth byte SDL leaves undefined) to opaque, for a consumer
// that reads that byte as alpha. Colours are left as they are.
void make_opaque(SDL_Surface& image);
