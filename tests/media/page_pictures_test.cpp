// The page's pictures are the PNG files packed again (cmake/page_pictures.cmake
// makes them at build time): each must decode to the very pixels of its
// committed file, colour and alpha, and keep an alpha channel exactly when
// the file has one.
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

// The file's pixels as RGBA bytes, whatever form the decoder gives them in.
Picture rgba(const std::string& path, bool& has_alpha) {
    Picture loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        ADD_FAILURE() << path << ": " << IMG_GetError();
        return nullptr;
    }
    Uint32 key = 0;
    has_alpha = SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) || SDL_GetColorKey(loaded.get(), &key) == 0;
    return Picture(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

}  // namespace

class PagePictures : public ::testing::TestWithParam<const char*> {};

TEST_P(PagePictures, PackedCopyDecodesToThePixelsOfTheFile) {
    const std::string name = GetParam();
    bool file_alpha = false;
    bool packed_alpha = false;
    const Picture file = rgba(media_dir() + "/assets/" + name, file_alpha);
    const Picture packed = rgba(std::string(HOOKFIN_PAGE_PICTURES_DIR) + "/assets/" + name, packed_alpha);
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
                         ::testing::Values("background.png", "coral1.png", "coral2.png", "shark1.png", "shark2.png",
                                           "shark3.png", "shark4.png", "shark5.png", "monster1.png", "monster2.png",
                                           "hook.png", "gameoverscreen.png"));
