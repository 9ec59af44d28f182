/*
 * Builds each changed picture as a new surface the caller owns. Doubling, mirroring and flipping
 * share one path: a blank surface like the source is made, both are locked, and a callback fills
 * the new one with raw pixel values. Turning goes to SDL2_gfx instead. A surface that cannot be
 * made ends in a std::runtime_error.
 */
#include "view/image_ops.h"

#include "platform/failure_lines.h"

#include <SDL2_rotozoom.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// Pixels are compared and copied as whole values of the surface's own depth.
std::uint32_t read_pixel(const SDL_Surface& s, int x, int y) {
    const int bpp = s.format->BytesPerPixel;
    const auto* row = static_cast<const std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch;
    // Zeroed first because the copy fills only the pixel's own bytes: at 3 bytes per pixel the
    // fourth stays 0, so equal pixels compare equal. The value keeps the bytes in memory order,
    // which write_pixel puts back the same way.
    std::uint32_t value = 0;
    std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * bpp, static_cast<std::size_t>(bpp));
    return value;
}

void write_pixel(SDL_Surface& s, int x, int y, std::uint32_t value) {
    const int bpp = s.format->BytesPerPixel;
    auto* row = static_cast<std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch;
    std::memcpy(row + static_cast<std::ptrdiff_t>(x) * bpp, &value, static_cast<std::size_t>(bpp));
}

// A blank surface of the same pixel format, palette, colour key and blending.
SurfacePtr make_like(const SDL_Surface& src, int w, int h) {
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, src.format->BitsPerPixel, src.format->format));
    if (!out) throw std::runtime_error(sdl_failure("cannot create an image"));
    auto& from = const_cast<SDL_Surface&>(src);
    // The palette is shared by reference count, not copied; raw indices therefore keep their
    // colours in the new surface.
    if (src.format->palette != nullptr) SDL_SetSurfacePalette(out.get(), src.format->palette);
    Uint32 key = 0;
    if (SDL_GetColorKey(&from, &key) == 0) SDL_SetColorKey(out.get(), SDL_TRUE, key);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(&from, &blend);
    SDL_SetSurfaceBlendMode(out.get(), blend);
    Uint8 alpha = 255;
    SDL_GetSurfaceAlphaMod(&from, &alpha);
    SDL_SetSurfaceAlphaMod(out.get(), alpha);
    return out;
}

// Holds a surface's pixels readable for the lifetime of the guard.
struct PixelLock {
    SDL_Surface& surface;
    // An RLE surface must be locked before its pixels can be read directly. The cast is for SDL's
    // lock, which takes a non-const surface and changes its bookkeeping.
    explicit PixelLock(const SDL_Surface& s) : surface(const_cast<SDL_Surface&>(s)) { SDL_LockSurface(&surface); }
    ~PixelLock() { SDL_UnlockSurface(&surface); }
    PixelLock(const PixelLock&) = delete;
    PixelLock& operator=(const PixelLock&) = delete;
};

template <typename MapPixel>
SurfacePtr remap(const SDL_Surface& src, int w, int h, MapPixel&& map) {
    SurfacePtr out = make_like(src, w, h);
    // The guards refer to the surface, not to its handle, so they still unlock correctly once the
    // handle has moved to the caller.
    PixelLock in_lock(src);
    PixelLock out_lock(*out);
    map(*out);
    return out;
}

}  // namespace

SurfacePtr scale2x(const SDL_Surface& src) {
    const int w = src.w;
    const int h = src.h;
    return remap(src, w * 2, h * 2, [&](SDL_Surface& out) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::uint32_t p = read_pixel(src, x, y);
                const std::uint32_t u = y > 0 ? read_pixel(src, x, y - 1) : p;
                const std::uint32_t d = y + 1 < h ? read_pixel(src, x, y + 1) : p;
                const std::uint32_t l = x > 0 ? read_pixel(src, x - 1, y) : p;
                const std::uint32_t r = x + 1 < w ? read_pixel(src, x + 1, y) : p;
                // A corner takes a neighbour's value only where the two neighbours beside it agree
                // and the others differ. With l = u = 2 and p = r = d = 1, the top-left pixel
                // becomes 2 and the other three stay 1. Flat areas and straight one-pixel lines
                // keep p throughout.
                write_pixel(out, 2 * x, 2 * y, (l == u && u != r && l != d) ? l : p);
                write_pixel(out, 2 * x + 1, 2 * y, (u == r && u != l && r != d) ? r : p);
                write_pixel(out, 2 * x, 2 * y + 1, (l == d && l != u && d != r) ? l : p);
                write_pixel(out, 2 * x + 1, 2 * y + 1, (d == r && l != d && u != r) ? r : p);
            }
        }
    });
}

SurfacePtr mirror_left_right(const SDL_Surface& src) {
    return remap(src, src.w, src.h, [&](SDL_Surface& out) {
        // Whole pixels are moved, as reversing a row's bytes would also reverse the channels. At
        // width 5, column 0 goes to 4 and column 2 stays.
        for (int y = 0; y < src.h; ++y)
            for (int x = 0; x < src.w; ++x) write_pixel(out, src.w - 1 - x, y, read_pixel(src, x, y));
    });
}

SurfacePtr flip_top_bottom(const SDL_Surface& src) {
    return remap(src, src.w, src.h, [&](SDL_Surface& out) {
        // The picture's bytes without row padding, since the two pitches may differ: 5 pixels of 3
        // bytes copy 15.
        const auto row_bytes = static_cast<std::size_t>(src.w) * src.format->BytesPerPixel;
        for (int y = 0; y < src.h; ++y) {
            const auto* from = static_cast<const std::uint8_t*>(src.pixels) + static_cast<std::ptrdiff_t>(y) * src.pitch;
            auto* to = static_cast<std::uint8_t*>(out.pixels) + static_cast<std::ptrdiff_t>(src.h - 1 - y) * out.pitch;
            std::memcpy(to, from, row_bytes);
        }
    });
}

SurfacePtr rotate_smooth(SDL_Surface& src, double degrees) {
    // The handle owns the result at once. This bypasses make_like, so nothing here copies the
    // source's blend mode or colour key.
    SurfacePtr out(rotozoomSurface(&src, degrees, 1.0, SMOOTHING_ON));
    if (!out) throw std::runtime_error(sdl_failure("cannot turn an image"));
    return out;
}
