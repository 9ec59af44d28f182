// The game's pictures read from their files. Behind kPicturesAsBitmaps
// (platform_switches.h): the PNG files decoded by SDL2_image, or, in a
// page, BMP copies of them made at build time (tools/pictures) and read by
// SDL's own reader, the same pixels without a PNG decoder.
#pragma once

#include "platform/sdl_handles.h"

#include <string>

// The picture reader, started with SDL and stopped before it (nothing to do
// for bitmaps).
void start_picture_reader();
void stop_picture_reader();

// The file that holds the picture named by its media path ("assets/hook.png"):
// that file itself, or in a page its bitmap copy ("assets/hook.bmp").
std::string picture_file(const std::string& media_path);

// The picture in `file` (a name picture_file gave); null with SDL's error
// set when it cannot be read.
SurfacePtr read_picture(const std::string& file);
