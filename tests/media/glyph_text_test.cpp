// Texts drawn from the glyph pictures made at build time have the very
// pixels SDL2_ttf draws from the font, for every text the game can show.
#include "platform/glyph_text.h"
#include "support/test_support.h"
#include "view/layout.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

::testing::AssertionResult same_pixels(SDL_Surface* want, SDL_Surface* got) {
    if (!want || !got) return ::testing::AssertionFailure() << (want ? "no glyph text" : "no font text");
    if (want->w != got->w || want->h != got->h)
        return ::testing::AssertionFailure() << want->w << "x" << want->h << " from the font, " << got->w << "x" << got->h
                                             << " from the glyphs";
    if (want->format->format != got->format->format) return ::testing::AssertionFailure() << "pixel formats differ";
    for (int y = 0; y < want->h; ++y) {
        const auto* a = static_cast<const Uint8*>(want->pixels) + y * want->pitch;
        const auto* b = static_cast<const Uint8*>(got->pixels) + y * got->pitch;
        for (int x = 0; x < want->w; ++x) {
            Uint32 p = 0;
            Uint32 q = 0;
            std::memcpy(&p, a + 4 * x, 4);
            std::memcpy(&q, b + 4 * x, 4);
            if (p != q) return ::testing::AssertionFailure() << "pixel " << x << "," << y << ": " << p << " from the font, " << q << " from the glyphs";
        }
    }
    SDL_BlendMode want_blend = SDL_BLENDMODE_NONE;
    SDL_BlendMode got_blend = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(want, &want_blend);
    SDL_GetSurfaceBlendMode(got, &got_blend);
    if (want_blend != got_blend) return ::testing::AssertionFailure() << "blend modes differ";
    return ::testing::AssertionSuccess();
}

class GlyphText : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        font_ = TTF_OpenFont((media_dir() + "/04B_19.ttf").c_str(), kFontPointSize);
        ASSERT_NE(font_, nullptr) << TTF_GetError();
    }
    void TearDown() override {
        if (font_) TTF_CloseFont(font_);
        TTF_Quit();
    }
    void expect_same(const std::string& text, SDL_Color colour) {
        SurfacePtr want(TTF_RenderUTF8_Blended(font_, text.c_str(), colour));
        SurfacePtr got = render_glyph_text(kGameGlyphs, text, colour);
        EXPECT_TRUE(same_pixels(want.get(), got.get())) << "\"" << text << "\"";
    }
    TTF_Font* font_ = nullptr;
};

// Each glyph starts where the one before it puts the pen, so a text is right
// when each of its characters is right after each character that can stand
// before it: every ordered pair of the characters shown, and whole texts as
// the game makes them.
TEST_F(GlyphText, EveryPairOfShownCharactersAndTheGamesTextsMatchTheFont) {
    const std::string shown = kShownCharacters;
    for (char first : shown)
        for (char second : shown) expect_same(std::string{first, second}, kTextColour);
    for (const char* text : {"0", "7", "100", "Score: 0", "Score: 1234567890", "High score: 0", "High score: 9876543210",
                             "High score: 111"})
        expect_same(text, kTextColour);
}

// The game draws white; any other colour and a translucent one come out as
// the font's too, and a text the set cannot draw is refused, not misdrawn.
TEST_F(GlyphText, OtherColoursMatchAndUnknownCharactersAreRefused) {
    for (const SDL_Color colour : {SDL_Color{12, 200, 7, 255}, SDL_Color{255, 255, 255, 128}, SDL_Color{0, 0, 0, 0}})
        expect_same("Score: 42", colour);
    EXPECT_EQ(render_glyph_text(kGameGlyphs, "Score: 4!", kTextColour), nullptr);
    EXPECT_EQ(render_glyph_text(kGameGlyphs, "", kTextColour), nullptr);
}

}  // namespace
