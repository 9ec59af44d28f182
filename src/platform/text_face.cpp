/*
 * Draws the game's texts behind one interface with two implementations, one of which is compiled
 * in. Both hand out a TextFace that its deleter frees, and both report failure as a null surface
 * with SDL's error set.
 */
#include "platform/text_face.h"

#include "platform/platform_switches.h"

#if HOOKFIN_TEXT_FROM_GLYPH_PICTURES
#include "platform/glyph_text.h"

struct TextFace {
    // Only a reference, so the glyph set must outlive every face.
    const GlyphSet& glyphs;
};

int start_text_renderer() { return 0; }
void stop_text_renderer() {}

void TextFaceDeleter::operator()(TextFace* face) const { delete face; }

// Both arguments are ignored, and the result is never null.
TextFacePtr open_text_face(const char*, int) { return TextFacePtr(new TextFace{kGameGlyphs}); }

SurfacePtr render_text(TextFace& face, const std::string& text, SDL_Color colour) {
    SurfacePtr line = render_glyph_text(face.glyphs, text, colour);
    if (!line) SDL_SetError("cannot draw the text \"%s\"", text.c_str());
    return line;
}
#else
#include <SDL_ttf.h>

struct TextFace {
    TTF_Font* font;
};

int start_text_renderer() { return TTF_Init(); }
void stop_text_renderer() { TTF_Quit(); }

// Faces must be gone before stop_text_renderer, as a font cannot be closed after TTF_Quit.
void TextFaceDeleter::operator()(TextFace* face) const {
    TTF_CloseFont(face->font);
    delete face;
}

TextFacePtr open_text_face(const char* font_path, int point_size) {
    TTF_Font* font = TTF_OpenFont(font_path, point_size);
    // Returning before a TextFace exists means the deleter never meets a null font.
    if (font == nullptr) return nullptr;
    return TextFacePtr(new TextFace{font});
}

SurfacePtr render_text(TextFace& face, const std::string& text, SDL_Color colour) {
    return SurfacePtr(TTF_RenderUTF8_Blended(face.font, text.c_str(), colour));
}
#endif
