// Texts drawn from glyph pictures: each character's coverage as the font
// renderer (SDL2_ttf over FreeType) makes it at the texts' size, with where
// it sits on the line and how far it moves the pen. The game's font has its
// outlines and advances on whole pixels and no kerning, so each glyph starts
// a whole advance after the one before it, and a line laid out from its
// glyph pictures has the very pixels the renderer gives the whole line
// (tests/media/glyph_text_test.cpp holds every pair the texts can show).
#pragma once

#include "platform/sdl_handles.h"

#include <cstddef>
#include <string>

// The characters the game's texts are made of: the score's digits and the
// words "Score:" and "High score:" (src/view/scene.cpp).
constexpr const char* kShownCharacters = " 0123456789:HSceghiors";

struct GlyphPicture {
    char character;
    int left;     // from the pen to the picture's first column
    int top;      // from the picture's first row up to the baseline
    int width;
    int rows;
    int advance;  // the pen's move to the next glyph
    std::size_t alpha_offset;  // where its rows (width bytes each) start in GlyphSet::alpha
};

struct GlyphSet {
    int ascent;  // the baseline, down from the line's top
    int height;  // the line's height
    const GlyphPicture* glyphs;
    std::size_t glyph_count;
    const unsigned char* alpha;
};

// The glyph set made at build time from the game's font at the texts' size
// (tools/glyphs), in the builds that draw their texts this way.
extern const GlyphSet kGameGlyphs;

// One line of text in `colour` on a transparent ground, 32-bit ARGB with
// per-pixel alpha, as SDL2_ttf's blended rendering lays it out. Null for a
// character the set does not hold, or when the surface cannot be made.
SurfacePtr render_glyph_text(const GlyphSet& glyphs, const std::string& text, SDL_Color colour);
