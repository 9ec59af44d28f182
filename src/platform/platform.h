// What differs between the platforms the game runs on (a desktop, a browser
// page, Windows), each behind one named switch in platform.cpp, and the
// bring-up and shut-down of the SDL family.
#pragma once

#include "platform/sdl_handles.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

// The one line the player sees about a failure: "hookfin: " and what failed
// (a text that has the prefix already keeps it).
std::string failure_line(const std::string& what);

// A start-up failure: the message is the one line the player sees.
struct StartupError : std::runtime_error {
    explicit StartupError(const std::string& what) : std::runtime_error(failure_line(what)) {}
};

// The line for a failure SDL gives the reason for: "hookfin: <what>: <reason>".
std::string sdl_failure(const char* what);

// The one line a game without an audio device says about it.
std::string silent_game_line(const std::string& reason);

// Brings up video, audio, game controllers (where the machine has
// joystick support), image decoding, font rendering and the mixer; shuts
// them down in reverse when it goes.
struct PlatformSession {
    PlatformSession();
    ~PlatformSession();
    PlatformSession(const PlatformSession&) = delete;
    PlatformSession& operator=(const PlatformSession&) = delete;
    bool audio_open = false;  // false: the game plays silently
};

// Who runs the frames: the game's own loop, paced by the frame pacer, or
// the browser, which calls the game back for every picture it shows and
// not at all while the page is hidden.
bool browser_drives_the_frame();

// Where the browser runs the frames: calls `frames` from each of its frame
// callbacks, with the browser's clock in milliseconds, until it returns
// false. It never returns: the game's stack is given up to the browser, so
// what the callback uses must live on the heap. Elsewhere it returns at once.
void hand_frames_to_browser(std::function<bool(double now_ms)> frames);
// Where the browser runs the frames: how many the game has run, for the
// page to read beside the pictures it gets (Module.gameFrames).
void tell_page_frames_run(std::uint64_t frames);

// Puts the window's surface on the screen, as SDL_UpdateWindowSurface does;
// false (SDL's error set) when it cannot. In a page the surface's pixels go
// to the canvas straight from the game's memory, made opaque first (the
// fourth byte of each pixel is alpha there), instead of through SDL's
// present, which copies and fixes them up in JavaScript.
bool present_window_surface(SDL_Window& window, SDL_Surface& surface);

// The platform's own sleep until a point on the monotonic clock; it may wake
// a little early or late, and the frame pacer reads the clock again.
void sleep_until(std::chrono::steady_clock::time_point deadline);

// Whether the PNG decoder writes its own complaint about a damaged file to
// the error stream (libpng does) before the loader gives up.
bool image_decoder_writes_to_error_stream();

// Whether start-up makes the window smaller where the screen is too small
// for it (on a desktop), or leaves that to someone else (a browser page).
bool window_fits_the_screen();

// Whether a button of a pad SDL has just opened is down. SDL on a desktop
// reads a pad as it opens it; in a page it keeps the buttons a pad arrives
// with to itself and reports only their later changes (a browser announces
// a pad by the press that woke it), so there the browser's own reading of
// the pad of that name is asked.
bool joystick_button_down_on_arrival(SDL_Joystick& joystick, int button);

// How much the display enlarges what programs show on it, 1 for not at all:
// on Windows, the DPI of the window's monitor over 96; on an X11 desktop,
// Xft.dpi over 96 where it is set. Elsewhere 1: a page fits itself, and a
// Wayland compositor scales the window by itself.
double display_scale(SDL_Window& window);
// How the game reads a display's scale: display_scale; a test may give
// scales of its own.
using DisplayScaleReader = std::function<double(SDL_Window& window)>;

// Why the window has no surface, in words for the player, where SDL gives
// none: the video driver and what was asked of it.
std::string no_window_surface_reason();

// Tells the player about a failure that ends the game: the one line
// ("hookfin: " and what failed) goes to the error stream and, where that
// leads nowhere (a Windows program started from Explorer has no console),
// into a message box as well. Where the browser runs the frames, a frame's
// failure is reported here too and ends the game with status 1.
void report_failure(const std::string& what);
