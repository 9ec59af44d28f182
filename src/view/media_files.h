// Loading and preparing the media files: every failure names the file and
// gives the library's reason, as one StartupError line.
#pragma once

#include "platform/failure_lines.h"
#include "platform/sdl_handles.h"
#include "platform/text_face.h"

#include <string>

[[noreturn]] void fail_to_load(const char* path, const std::string& reason);

// The font at the texts' size (with glyph pictures, no file is read).
TextFacePtr load_font(const char* path);
SurfacePtr load_image(const char* path);
// Without an audio device, the file is checked and nothing is returned.
ChunkPtr load_sound(const char* path);

// Alpha dropped (transparent pixels show the colour stored in them; a colour
// key stays transparent), in the window's format, then doubled.
SurfacePtr load_opaque_doubled(const char* path, const SDL_Surface& window_surface);
// Per-pixel alpha kept, in a format of the window's kind, then doubled.
SurfacePtr load_alpha_doubled(const char* path, const SDL_Surface& window_surface);
// The same pixels in a format of the window's kind with alpha (a colour key
// becomes transparent alpha), run-length encoded: blits take SDL's fast path
// and skip the transparent runs. Drawn exactly as before.
SurfacePtr drawable(SurfacePtr image, const SDL_Surface& window_surface, const char* path);
