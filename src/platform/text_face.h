// The game's font at the texts' size, and the texts drawn with it. Behind
// kTextFromGlyphPictures (platform_switches.h): the font file drawn by
// SDL2_ttf, or, in a page, the glyph pictures made from that file at build
// time (glyph_text.h), which draw the same pixels without a font renderer.
#pragma once

#include "platform/sdl_handles.h"

#include <memory>
#include <string>

// The font renderer, started with SDL and stopped before it (nothing to do
// with glyph pictures): 0 on success, SDL's error set otherwise.
int start_text_renderer();
void stop_text_renderer();

struct TextFace;
struct TextFaceDeleter {
    void operator()(TextFace* face) const;
};
using TextFacePtr = std::unique_ptr<TextFace, TextFaceDeleter>;

// Null with SDL's error set when the font cannot be opened; with glyph
// pictures there is no file to open.
TextFacePtr open_text_face(const char* font_path, int point_size);
// One line in `colour` on a transparent ground (per-pixel alpha); null with
// SDL's error set when it cannot be drawn.
SurfacePtr render_text(TextFace& face, const std::string& text, SDL_Color colour);
