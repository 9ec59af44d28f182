// The page's pictures are BMP copies of the PNG files (cmake/page_pictures.cmake
// makes them at build time), read by SDL's own bitmap reader as the page
// reads them: each must give the very pixels of its committed file, colour
// and alpha, and keep an alpha channel exactly when the file has one.
#include "support/test_support.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Picture = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The picture's pixels as RGBA bytes, whatever form the reader gives them in.
Picture rgba(SDL_Surface* loaded_or_null, const std::string& path, bool& has_alpha) {
    Picture loaded(loaded_or_null);
    if (!loaded) {
        ADD_FAILURE() << path << ": " << SDL_GetError();
        return nullptr;
    }
    Uint32 key = 0;
    has_alpha = SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) || SDL_GetColorKey(loaded.get(), &key) == 0;
    return Picture(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

}  // namespace

class PagePictures : public ::testing::TestWithParam<const char*> {};

TEST_P(PagePictures, BitmapCopyReadsAsThePixelsOfTheFile) {
    const std::string name = GetParam();
    bool file_alpha = false;
    bool packed_alpha = false;
    const std::string png = media_dir() + "/assets/" + name + ".png";
    const std::string bmp = std::string(HOOKFIN_PAGE_PICTURES_DIR) + "/assets/" + name + ".bmp";
    const Picture file = rgba(IMG_Load(png.c_str()), png, file_alpha);
    const Picture packed = rgba(SDL_LoadBMP(bmp.c_str()), bmp, packed_alpha);
    ASSERT_TRUE(file && packed);
    ASSERT_EQ(packed->w, file->w);
    ASSERT_EQ(packed->h, file->h);
    EXPECT_EQ(packed_alpha, file_alpha);
    for (int y = 0; y < file->h; ++y) {
        const auto* a = static_cast<const Uint8*>(file->pixels) + y * file->pitch;
        const auto* b = static_cast<const Uint8*>(packed->pixels) + y * packed->pitch;
        for (int x = 0; x < 4 * file->w; ++x)
            ASSERT_EQ(int(a[x]), int(b[x])) << name << " pixel " << x / 4 << "," << y << " byte " << x % 4;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPicture, PagePictures,
                         ::testing::Values("background", "coral1", "coral2", "shark1", "shark2", "shark3", "shark4",
                                           "shark5", "monster1", "monster2", "hook", "gameoverscreen"));
