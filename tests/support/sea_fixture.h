// A tiny media folder of plain, known colours for the sea-world and scoring
// tests, and a quiet headless game started from it: no timers, so every tick
// is one the test pushes itself.
#pragma once

#include "app/main_loop.h"
#include "support/test_support.h"
#include "view/picture_rect.h"

#include <array>
#include <string>

// Colours and sizes of the fixture pictures, as stored in the files (the
// shark, coral, hook and game-over pictures are doubled when loaded).
struct FixtureLook {
    static constexpr SDL_Color background{0, 0, 96, 255};
    static constexpr SDL_Color coral[2] = {{200, 80, 40, 255}, {40, 160, 80, 255}};
    static constexpr SDL_Color coral_edge{255, 255, 0, 255};  // the leftmost column of each coral frame
    static constexpr SDL_Color shark{128, 128, 128, 255};
    static constexpr SDL_Color monster[2] = {{0, 200, 0, 255}, {200, 0, 200, 255}};
    static constexpr SDL_Color hook_eye{220, 0, 0, 255};  // the top rows of the hook picture
    static constexpr SDL_Color hook{150, 150, 150, 255};
    static constexpr SDL_Color game_over{90, 0, 0, 255};
    static constexpr int hook_eye_rows = 20;  // in the file; 40 once doubled
};

struct FixtureSizes {
    Size background{245, 383};
    Size coral{268, 55};                                               // 536 x 110 doubled
    std::array<Size, 5> shark{{{34, 24}, {32, 26}, {30, 28}, {28, 30}, {26, 32}}};
    std::array<Size, 2> monster{{{60, 40}, {50, 30}}};                 // native size
    Size hook{26, 160};                                                // 52 x 320 doubled
    Size game_over{100, 50};                                           // 200 x 100 doubled
};

// Writes the fixture media (the font is the game's own, copied from the media
// folder) into a fresh temporary folder, removed again with the object.
// Without the committed font it throws, naming the file: the test fails.
struct MediaFolder {
    explicit MediaFolder(const FixtureSizes& sizes = {});
    ~MediaFolder();
    MediaFolder(const MediaFolder&) = delete;
    MediaFolder& operator=(const MediaFolder&) = delete;
    std::string path;
};

// A headless game on fixture media whose timers never fire and whose queue
// starts empty.
struct QuietGame {
    explicit QuietGame(const FixtureSizes& sizes = {}, std::uint32_t seed = 1);
    MediaFolder media;
    HeadlessGame game;
    GameState& state;
};

// One frame through the game's own loop_once: the pending events are taken
// and dispatched, the frame sequence runs and is presented (the pacing is
// the main loop's, not loop_once's).
LoopStep step_frame(GameState& state);
void step_frames(GameState& state, int count);

// True when the pixel has exactly this colour (alpha ignored).
bool same_rgb(SDL_Color a, SDL_Color b);
// True when two pictures have the same size, format and every pixel.
bool same_pixels(SDL_Surface& a, SDL_Surface& b);
