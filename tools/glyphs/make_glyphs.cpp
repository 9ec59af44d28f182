// Makes the glyph pictures of the game's texts from the game's font, with
// the font renderer the desktop game draws them with (SDL2_ttf over
// FreeType), and writes them as a C++ source defining kGameGlyphs
// (src/platform/glyph_text.h), for the builds that draw their texts without a
// font renderer.
//
//   make_glyphs FONT OUT.cpp
//
// Each glyph's picture is cut from the renderer's own rendering of that
// character alone; where it sits and how far it moves the pen are the
// renderer's metrics of it.
#include "platform/glyph_text.h"
#include "view/layout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

int fail(const std::string& what) {
    std::fprintf(stderr, "make_glyphs: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: make_glyphs FONT OUT.cpp");
    if (TTF_Init() != 0) return fail(TTF_GetError());
    TTF_Font* font = TTF_OpenFont(argv[1], kFontPointSize);
    if (font == nullptr) return fail(std::string(argv[1]) + ": " + TTF_GetError());
    const int ascent = TTF_FontAscent(font);
    const int height = TTF_FontHeight(font);

    std::ostringstream glyphs;
    std::vector<unsigned char> alpha;
    const std::string characters = kShownCharacters;
    for (char character : characters) {
        int min_x = 0, max_x = 0, min_y = 0, max_y = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, static_cast<unsigned char>(character), &min_x, &max_x, &min_y, &max_y, &advance) != 0)
            return fail(std::string("no metrics for '") + character + "': " + TTF_GetError());
        const int width = max_x - min_x;
        const int rows = max_y - min_y;
        const char text[2] = {character, '\0'};
        SDL_Surface* alone = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
        if (alone == nullptr) return fail(std::string("cannot render '") + character + "': " + TTF_GetError());
        if (alone->format->format != SDL_PIXELFORMAT_ARGB8888) return fail("the renderer's pictures are not ARGB8888");
        // Where the renderer put the glyph in its picture of it alone.
        const int x0 = min_x - std::min(0, min_x);
        const int y0 = ascent - max_y - std::min(0, ascent - max_y);
        if (x0 + width > alone->w || y0 + rows > alone->h)
            return fail(std::string("'") + character + "' is not where its metrics put it");
        glyphs << "    {'" << (character == '\'' || character == '\\' ? "\\" : "") << character << "', " << min_x << ", "
               << max_y << ", " << width << ", " << rows << ", " << advance << ", " << alpha.size() << "},\n";
        for (int y = 0; y < rows; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(alone->pixels) + (y0 + y) * alone->pitch);
            for (int x = 0; x < width; ++x) alpha.push_back(static_cast<unsigned char>(row[x0 + x] >> 24));
        }
        SDL_FreeSurface(alone);
    }
    TTF_CloseFont(font);
    TTF_Quit();

    std::ostringstream out;
    out << "// Made by tools/glyphs/make_glyphs from the game's font: not to be edited.\n"
        << "#include \"platform/glyph_text.h\"\n\nnamespace {\n\nconst GlyphPicture kGlyphs[] = {\n"
        << glyphs.str() << "};\n\nconst unsigned char kAlpha[] = {";
    for (std::size_t i = 0; i < alpha.size(); ++i) out << (i % 24 == 0 ? "\n    " : " ") << int(alpha[i]) << ",";
    out << "\n};\n\n}  // namespace\n\nconst GlyphSet kGameGlyphs{" << ascent << ", " << height
        << ", kGlyphs, sizeof kGlyphs / sizeof kGlyphs[0], kAlpha};\n";
    std::ofstream file(argv[2], std::ios::binary);
    file << out.str();
    if (!file.flush()) return fail(std::string("cannot write ") + argv[2]);
    return 0;
}
