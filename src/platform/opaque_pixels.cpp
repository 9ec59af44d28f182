#include "platform/opaque_pixels.h"

void make_opaque(SDL_Surface& image) {
    const SDL_PixelFormat& format = *image.format;
    if (format.BytesPerPixel != 4) return;
    // The alpha bits, or where there are none, the bits no colour uses.
    const Uint32 opaque = format.Amask != 0 ? format.Amask : ~(format.Rmask | format.Gmask | format.Bmask);
    auto* row = static_cast<Uint8*>(image.pixels);
    for (int y = 0; y < image.h; ++y, row += image.pitch) {
        auto* pixel = reinterpret_cast<Uint32*>(row);
        for (int x = 0; x < image.w; ++x) pixel[x] |= opaque;
    }
}
