#include "platform/glyph_text.h"

#include <algorithm>
#include <vector>

namespace {

const GlyphPicture* find_glyph(const GlyphSet& glyphs, char character) {
    const GlyphPicture* end = glyphs.glyphs + glyphs.glyph_count;
    const GlyphPicture* found =
        std::find_if(glyphs.glyphs, end, [character](const GlyphPicture& g) { return g.character == character; });
    return found == end ? nullptr : found;
}

}  // namespace

SurfacePtr render_glyph_text(const GlyphSet& glyphs, const std::string& text, SDL_Color colour) {
    // The line's box: the union of the glyphs' pictures and the pen's whole
    // travel, from the top of the line down at least its height, moved right
    // and down when a glyph reaches left of the pen's start or above the line.
    std::vector<const GlyphPicture*> line;
    int pen = 0;
    int min_x = 0;
    int max_x = 0;
    int min_y = 0;
    int max_y = glyphs.height;
    for (char character : text) {
        const GlyphPicture* glyph = find_glyph(glyphs, character);
        if (glyph == nullptr) return nullptr;
        line.push_back(glyph);
        const int x = pen + glyph->left;
        const int y = glyphs.ascent - glyph->top;
        min_x = std::min(min_x, x);
        max_x = std::max(max_x, x + glyph->width);
        min_y = std::min(min_y, y);
        max_y = std::max(max_y, y + glyph->rows);
        pen += glyph->advance;
    }
    max_x = std::max(max_x, pen);
    if (max_x == min_x) return nullptr;  // no text
    // A colour without alpha is drawn opaque.
    const Uint32 strength = colour.a == 0 ? 255 : colour.a;
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, max_x - min_x, max_y - min_y, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return nullptr;
    // Every pixel the colour, wholly transparent; each glyph's coverage is
    // or-ed into the alpha byte, where glyphs overlap too, as SDL2_ttf does.
    const Uint32 ground = (Uint32{colour.r} << 16) | (Uint32{colour.g} << 8) | Uint32{colour.b};
    SDL_FillRect(out.get(), nullptr, ground);
    pen = 0;
    for (const GlyphPicture* glyph : line) {
        const int x0 = pen + glyph->left - min_x;
        const int y0 = glyphs.ascent - glyph->top - min_y;
        for (int row = 0; row < glyph->rows; ++row) {
            auto* pixels = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + (y0 + row) * out->pitch) + x0;
            const unsigned char* coverage = glyphs.alpha + glyph->alpha_offset + std::size_t(row) * std::size_t(glyph->width);
            for (int column = 0; column < glyph->width; ++column) {
                const Uint32 scaled = strength * coverage[column];
                const Uint32 alpha = strength == 255 ? coverage[column] : (scaled + 1 + (scaled >> 8)) >> 8;
                pixels[column] |= alpha << 24;
            }
        }
        pen += glyph->advance;
    }
    return out;
}
