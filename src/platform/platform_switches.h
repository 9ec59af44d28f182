// What differs between the platforms the game runs on (a desktop, a
// browser page, Windows), one named switch for each, so that a port starts
// here. The services behind them have a file each in this folder; the ones
// that call a system's own interface choose it there, by the same three
// cases: the display's scale (display_scale.cpp: Win32 or X11), a pad's
// buttons on arrival (pad_arrival.cpp: the browser's own reading), where a
// failure line goes (failure_report.cpp: a Windows message box), the
// browser's frame callback (browser_loop.cpp), the canvas
// (window_present.cpp) and the files that come after the first picture
// (late_files.cpp).
#pragma once

// How the texts are drawn: with SDL2_ttf from the font file, or from glyph
// pictures made from that file at build time, the same pixels
// (text_face.cpp). A page draws them from glyph pictures: FreeType and
// SDL2_ttf were a sixth of its WebAssembly, and the font file need not
// cross a phone's link. A preprocessor switch: a build without SDL2_ttf
// must not see its header.
#if defined(__EMSCRIPTEN__)
#define HOOKFIN_TEXT_FROM_GLYPH_PICTURES 1
#else
#define HOOKFIN_TEXT_FROM_GLYPH_PICTURES 0
#endif
constexpr bool kTextFromGlyphPictures = HOOKFIN_TEXT_FROM_GLYPH_PICTURES;

// How the pictures are read: PNG files decoded by SDL2_image, or BMP
// copies of them made at build time and read by SDL's own reader, the same
// pixels (picture_files.cpp). A page reads bitmaps:
// the PNG decoder was a twentieth of its WebAssembly, and a host's
// compression packs the bitmaps about as small as the PNG files. A
// preprocessor switch: a build without SDL2_image must not see its header.
#if defined(__EMSCRIPTEN__)
#define HOOKFIN_PICTURES_AS_BITMAPS 1
#else
#define HOOKFIN_PICTURES_AS_BITMAPS 0
#endif
constexpr bool kPicturesAsBitmaps = HOOKFIN_PICTURES_AS_BITMAPS;

#if defined(__EMSCRIPTEN__)
// A page has one thread, shared with the browser, which shows a picture
// when it is ready for one and stops asking behind other tabs: the game
// runs its frames from the browser's frame callback instead of a loop that
// sleeps.
constexpr bool kBrowserDrivesTheFrame = true;
// SDL's bitmap reader reports only through SDL_GetError: there is nothing
// on the error stream to fold in.
constexpr bool kImageDecoderWritesToErrorStream = false;
// The page fits the game's canvas to the browser window itself; the screen
// SDL reports there is not the room the page has.
constexpr bool kGameSizesItsWindow = false;
// SDL's window surface in a page is 32-bit with the bytes of each pixel in
// the canvas's own order (red, green, blue, then one SDL leaves undefined):
// the canvas takes it as it is, once that fourth byte is made opaque.
constexpr bool kCanvasTakesTheSurfacePixels = true;
// A page's first picture does not wait for the sounds (no sound plays
// before the player's first press anyway): the page fetches them after it,
// and the game loads them once they are there.
constexpr bool kSoundsArriveAfterTheFirstPicture = true;
#elif defined(_WIN32)
constexpr bool kBrowserDrivesTheFrame = false;
// SDL2_image decodes PNG with its own stb_image here too.
constexpr bool kImageDecoderWritesToErrorStream = false;
// A laptop's screen less its task bar may be shorter than the window.
constexpr bool kGameSizesItsWindow = true;
constexpr bool kCanvasTakesTheSurfacePixels = false;
constexpr bool kSoundsArriveAfterTheFirstPicture = false;
#else
constexpr bool kBrowserDrivesTheFrame = false;
// Debian's SDL2_image decodes PNG with libpng, which writes its complaint
// about a damaged file to the error stream.
constexpr bool kImageDecoderWritesToErrorStream = true;
// A laptop's screen less its panel may be shorter than the window.
constexpr bool kGameSizesItsWindow = true;
constexpr bool kCanvasTakesTheSurfacePixels = false;
constexpr bool kSoundsArriveAfterTheFirstPicture = false;
#endif

// Who runs the frames: the game's own loop, paced by the frame pacer, or
// the browser, which calls the game back for every picture it shows and
// not at all while the page is hidden.
constexpr bool browser_drives_the_frame() { return kBrowserDrivesTheFrame; }

// Whether the PNG decoder writes its own complaint about a damaged file to
// the error stream (libpng does) before the loader gives up.
constexpr bool image_decoder_writes_to_error_stream() { return kImageDecoderWritesToErrorStream; }

// Whether the game sizes its window to the screen, at start-up and on every
// display it moves to (a desktop), or leaves that to someone else (a
// browser page sizes its canvas).
constexpr bool game_sizes_its_window() { return kGameSizesItsWindow; }

// Whether the sounds are in the working directory at start-up (a desktop)
// or come while the game plays (a page: platform/late_files.h), the game
// silent until then.
constexpr bool sounds_arrive_after_the_first_picture() { return kSoundsArriveAfterTheFirstPicture; }
