#include "view/media_files.h"

#include "platform/error_stream_capture.h"
#include "platform/picture_files.h"
#include "platform/platform_switches.h"
#include "view/image_ops.h"
#include "view/layout.h"

#include <cstdio>
#include <optional>
#include <vector>

void fail_to_load(const char* path, const std::string& reason) {
    throw StartupError(std::string("cannot load \"") + path + "\": " + reason);
}

namespace {

Uint32 read_be32(const unsigned char* p) {
    return (Uint32{p[0]} << 24) | (Uint32{p[1]} << 16) | (Uint32{p[2]} << 8) | Uint32{p[3]};
}

// FreeType opens a TrueType file by its table directory and reads the tables
// themselves only when a glyph is needed, so a cut-off font opens fine and
// later draws nothing. Every table the directory names must lie in the file.
std::string truncated_font_reason(const char* path) {
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (file == nullptr) return SDL_GetError();
    const Sint64 size = SDL_RWsize(file);
    unsigned char header[12] = {};
    std::string reason;
    if (SDL_RWread(file, header, sizeof header, 1) != 1) {
        reason = "the font's table directory is cut off";
    } else if (read_be32(header) == 0x00010000U || read_be32(header) == 0x74727565U /* true */ ||
               read_be32(header) == 0x4F54544FU /* OTTO */) {
        const std::size_t tables = (std::size_t{header[4]} << 8) | header[5];
        std::vector<unsigned char> directory(tables * 16);
        if (tables > 0 && SDL_RWread(file, directory.data(), directory.size(), 1) != 1) {
            reason = "the font's table directory is cut off";
        } else {
            for (std::size_t i = 0; i < tables && reason.empty(); ++i) {
                const unsigned char* entry = &directory[i * 16];
                const Sint64 end = Sint64{read_be32(entry + 8)} + Sint64{read_be32(entry + 12)};
                if (end > size)
                    reason = "the font's table '" + std::string(reinterpret_cast<const char*>(entry), 4) +
                             "' ends at byte " + std::to_string(end) + " of a " + std::to_string(size) +
                             "-byte file";
            }
        }
    }
    SDL_RWclose(file);
    return reason;
}

SurfacePtr converted(SurfacePtr image, Uint32 pixel_format, SDL_BlendMode blend, const char* path) {
    SurfacePtr out(SDL_ConvertSurfaceFormat(image.get(), pixel_format, 0));
    if (!out) fail_to_load(path, SDL_GetError());
    SDL_SetSurfaceBlendMode(out.get(), blend);
    return out;
}

// The window's own pixel format without its alpha channel, if it has one.
Uint32 opaque_format(const SDL_Surface& window_surface) {
    const SDL_PixelFormat& f = *window_surface.format;
    if (f.Amask == 0) return f.format;
    return SDL_MasksToPixelFormatEnum(f.BitsPerPixel, f.Rmask, f.Gmask, f.Bmask, 0);
}

// A format of the window's kind with an alpha channel in the spare byte.
Uint32 alpha_format(const SDL_Surface& window_surface) {
    const SDL_PixelFormat& f = *window_surface.format;
    if (f.BytesPerPixel != 4) return static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    const Uint32 alpha = f.Amask != 0 ? f.Amask : ~(f.Rmask | f.Gmask | f.Bmask);
    const Uint32 format = SDL_MasksToPixelFormatEnum(32, f.Rmask, f.Gmask, f.Bmask, alpha);
    return format != SDL_PIXELFORMAT_UNKNOWN ? format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
}

}  // namespace
TextFacePtr load_font(const char* path) {
    TextFacePtr font = open_text_face(path, kFontPointSize);
    if (!font) fail_to_load(path, SDL_GetError());
    // Glyph pictures were made from a whole font.
    if (kTextFromGlyphPictures) return font;
    const std::string truncated = truncated_font_reason(path);
    if (!truncated.empty()) fail_to_load(path, truncated);
    return font;
}

SurfacePtr load_image(const char* path) {
    const std::string file = picture_file(path);
    // Only a decoder that writes to the error stream needs it held.
    std::optional<ErrorStreamCapture> decoder_output;
    if (image_decoder_writes_to_error_stream()) decoder_output.emplace();
    SurfacePtr image = read_picture(file);
    const std::string said = decoder_output ? decoder_output->finish() : std::string();
    if (!image) fail_to_load(file.c_str(), said.empty() ? SDL_GetError() : SDL_GetError() + (" (" + said + ")"));
    return image;
}

SurfacePtr load_opaque_doubled(const char* path, const SDL_Surface& window_surface) {
    return scale2x(*converted(load_image(path), opaque_format(window_surface), SDL_BLENDMODE_NONE, path));
}

SurfacePtr load_alpha_doubled(const char* path, const SDL_Surface& window_surface) {
    return scale2x(*converted(load_image(path), alpha_format(window_surface), SDL_BLENDMODE_BLEND, path));
}

SurfacePtr drawable(SurfacePtr image, const SDL_Surface& window_surface, const char* path) {
    SurfacePtr out(SDL_ConvertSurfaceFormat(image.get(), alpha_format(window_surface), 0));
    if (!out) fail_to_load(path, SDL_GetError());
    SDL_SetSurfaceRLE(out.get(), 1);
    return out;
}

ChunkPtr load_sound(const char* path) {
    // Opened here so that a missing file is reported as such, not as the
    // mixer's "NULL src".
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (file == nullptr) fail_to_load(path, SDL_GetError());
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) == 0) {
        // No audio device: the game plays silently, but a damaged sound is
        // still refused, as SDL's own decoder finds it.
        SDL_AudioSpec spec;
        Uint8* samples = nullptr;
        Uint32 length = 0;
        if (SDL_LoadWAV_RW(file, 1, &spec, &samples, &length) == nullptr) fail_to_load(path, SDL_GetError());
        SDL_FreeWAV(samples);
        return nullptr;
    }
    ChunkPtr sound(Mix_LoadWAV_RW(file, 1));
    if (!sound) fail_to_load(path, Mix_GetError());
    return sound;
}
