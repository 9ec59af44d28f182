// The shipped media set through the game's own code and libraries: the
// floor doubled by the game's Scale2x joins without a seam, and the font
// at the game's size makes score texts that fit the window. The properties
// of the files themselves (sizes, alpha, the sounds' format and length, the
// font's grid and line metrics) are checked in one place, by
// tools/check_media.py (the test media.regenerated_and_fit_for_the_game).
#include "view/image_ops.h"
#include "view/layout.h"
#include "support/test_support.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

namespace {

struct LibrarySession {
    LibrarySession() {
        SDL_Init(SDL_INIT_VIDEO);
        IMG_Init(IMG_INIT_PNG);
        TTF_Init();
    }
    ~LibrarySession() {
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
};

SurfacePtr load(const std::string& name) {
    SurfacePtr image(IMG_Load((media_dir() + "/" + name).c_str()));
    if (!image) ADD_FAILURE() << name << ": " << IMG_GetError();
    return image;
}

SurfacePtr as_argb(const SDL_Surface& image) {
    return SurfacePtr(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&image), SDL_PIXELFORMAT_ARGB8888, 0));
}

class MediaFiles : public ::testing::Test {
protected:
    LibrarySession session;
};

}  // namespace

TEST_F(MediaFiles, FloorJoinsWithoutASeamAfterDoubling) {
    // The floor is drawn twice, 536 pixels apart. Doubling three copies side by
    // side shows what a seamless floor must look like at the joins; the middle
    // copy must come out exactly as the single doubled frame.
    for (const char* file : {"assets/coral1.png", "assets/coral2.png"}) {
        SCOPED_TRACE(file);
        SurfacePtr frame = load(file);
        ASSERT_TRUE(frame);
        SurfacePtr argb = as_argb(*frame);
        SurfacePtr strip(SDL_CreateRGBSurfaceWithFormat(0, argb->w * 3, argb->h, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_SetSurfaceBlendMode(argb.get(), SDL_BLENDMODE_NONE);
        for (int copy = 0; copy < 3; ++copy) {
            SDL_Rect at{copy * argb->w, 0, argb->w, argb->h};
            SDL_BlitSurface(argb.get(), nullptr, strip.get(), &at);
        }
        SurfacePtr single = scale2x(*argb);
        SurfacePtr tiled = scale2x(*strip);
        ASSERT_EQ(single->w, 536);
        int differing = 0;
        for (int y = 0; y < single->h; ++y)
            for (int x : {0, 1, single->w - 2, single->w - 1}) {
                const SDL_Color a = pixel_at(*single, x, y);
                const SDL_Color b = pixel_at(*tiled, single->w + x, y);
                differing += a.r != b.r || a.g != b.g || a.b != b.b;
            }
        EXPECT_EQ(differing, 0);
        // And the picture's own edges meet: the last column flows into the first.
        int edge_mismatch = 0;
        for (int y = 0; y < argb->h; ++y) {
            const SDL_Color left = pixel_at(*argb, 0, y);
            const SDL_Color right = pixel_at(*argb, argb->w - 1, y);
            edge_mismatch += left.r != right.r || left.g != right.g || left.b != right.b;
        }
        EXPECT_LT(edge_mismatch, argb->h / 2);
    }
}

TEST_F(MediaFiles, FontSizesTheScoreTextsToFitTheWindow) {
    FontPtr font(TTF_OpenFont((media_dir() + "/04B_19.ttf").c_str(), kFontPointSize));
    ASSERT_TRUE(font) << TTF_GetError();
    for (const char* text : {"0", "123", "Score: 123", "High score: 123", "High score: 9999"}) {
        SCOPED_TRACE(text);
        int w = 0;
        int h = 0;
        ASSERT_EQ(TTF_SizeUTF8(font.get(), text, &w, &h), 0);
        EXPECT_GT(w, 0);
        EXPECT_LT(w, kPlayfieldWidth);
        // The two game-over lines are centred 100 pixels apart and must not meet.
        EXPECT_GE(h, 20);
        EXPECT_LT(h, 100);
        SurfacePtr rendered(TTF_RenderUTF8_Blended(font.get(), text, SDL_Color{255, 255, 255, 255}));
        ASSERT_TRUE(rendered);
        EXPECT_EQ(rendered->w, w);
        EXPECT_EQ(rendered->h, h);
        // Something of the text is drawn (that no glyph reaches outside the
        // line's box is the font check's, in tools/check_media.py).
        int visible = 0;
        for (int y = 0; y < rendered->h; ++y)
            for (int x = 0; x < rendered->w; ++x) visible += pixel_at(*rendered, x, y).a > 0;
        EXPECT_GT(visible, 0);
    }
    // Every printable character has a glyph of its own.
    for (Uint16 ch = 32; ch < 127; ++ch) EXPECT_TRUE(TTF_GlyphIsProvided(font.get(), ch)) << "char " << ch;
}
