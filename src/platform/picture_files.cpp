/*
 * Names the file that holds a picture and loads it into an owned surface, with SDL's bitmap reader
 * or SDL2_image as chosen at compile time.
 */
#include "platform/picture_files.h"

#include "platform/platform_switches.h"

#if HOOKFIN_PICTURES_AS_BITMAPS
void start_picture_reader() {}
void stop_picture_reader() {}

std::string picture_file(const std::string& media_path) {
    // Only the last extension is replaced: "a.b.png" gives "a.b.bmp", and "hook" gives "hook.bmp".
    const std::size_t dot = media_path.rfind('.');
    return (dot == std::string::npos ? media_path : media_path.substr(0, dot)) + ".bmp";
}

SurfacePtr read_picture(const std::string& file) { return SurfacePtr(SDL_LoadBMP(file.c_str())); }
#else
#include <SDL_image.h>

void start_picture_reader() { IMG_Init(IMG_INIT_PNG); }
void stop_picture_reader() { IMG_Quit(); }

std::string picture_file(const std::string& media_path) { return media_path; }

SurfacePtr read_picture(const std::string& file) { return SurfacePtr(IMG_Load(file.c_str())); }
#endif
