// Writes a picture of the game's as a BMP file with the very pixels of its
// PNG file, for the builds that read their pictures with SDL's own bitmap
// reader instead of a PNG decoder:
//
//   make_bitmap PICTURE.png OUT.bmp
//
// The PNG file is decoded by SDL2_image, the decoder the desktop game reads
// it with. A picture with an alpha channel (or a transparent colour) is
// written as 32-bit pixels with an alpha mask, which SDL reads back with
// its alpha; an opaque one as 24-bit pixels. Never as a palette: the
// reading build has no blitter for 8-bit pictures.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Picture = std::unique_ptr<SDL_Surface, SurfaceFree>;

int fail(const std::string& what) {
    std::fprintf(stderr, "make_bitmap: %s: %s\n", what.c_str(), SDL_GetError());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_bitmap PICTURE.png OUT.bmp\n");
        return 2;
    }
    // SDL's legacy form drops the alpha mask.
    SDL_SetHint(SDL_HINT_BMP_SAVE_LEGACY_FORMAT, "0");
    Picture png(IMG_Load(argv[1]));
    if (!png) return fail(argv[1]);
    Uint32 key = 0;
    const bool alpha = SDL_ISPIXELFORMAT_ALPHA(png->format->format) || SDL_GetColorKey(png.get(), &key) == 0;
    Picture pixels(SDL_ConvertSurfaceFormat(png.get(), alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_BGR24, 0));
    if (!pixels) return fail(argv[1]);
    if (SDL_SaveBMP(pixels.get(), argv[2]) != 0) return fail(argv[2]);
    return 0;
}
