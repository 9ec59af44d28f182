/*
 * Builds a media folder of generated pictures and sounds, starts a headless game from it and gives
 * tests frame stepping and pixel comparison. Constructing a QuietGame writes the folder, starts
 * the game on its path with the silent timer, then empties the event queue. From there a test
 * pushes events and calls step_frame, which runs one pass of loop_once.
 */
#include "support/sea_fixture.h"

#include "app/main_loop.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace {

SurfacePtr blank_picture(Size size, SDL_Color fill) {
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!picture) throw std::runtime_error(SDL_GetError());
    SDL_FillRect(picture.get(), nullptr, SDL_MapRGBA(picture->format, fill.r, fill.g, fill.b, fill.a));
    return picture;
}

void fill_area(SDL_Surface& picture, SDL_Rect area, SDL_Color colour) {
    SDL_FillRect(&picture, &area, SDL_MapRGBA(picture.format, colour.r, colour.g, colour.b, colour.a));
}

void save(SDL_Surface& picture, const fs::path& file) {
    if (IMG_SavePNG(&picture, file.c_str()) != 0) throw std::runtime_error(IMG_GetError());
}

// Writes the low byte first whatever the host's byte order: 0xF800 in two bytes goes out as 00
// then F8.
void put_le(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A hundredth of a second of a quiet square wave: 16-bit mono PCM at 44.1 kHz.
void write_wav(const fs::path& file) {
    constexpr std::uint32_t rate = 44100;
    constexpr std::uint32_t samples = 441;
    constexpr std::uint32_t data_bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The size after RIFF leaves out the first 8 bytes of the file: 4 for WAVE, 24 for the format
    // chunk, 8 for the data header and 882 of samples make 918.
    put_le(out, 36 + data_bytes, 4);
    out.write("WAVEfmt ", 8);
    put_le(out, 16, 4);         // format chunk size
    put_le(out, 1, 2);          // PCM
    put_le(out, 1, 2);          // mono
    put_le(out, rate, 4);
    put_le(out, rate * 2, 4);   // bytes per second
    put_le(out, 2, 2);          // block align
    put_le(out, 16, 2);         // bits per sample
    out.write("data", 4);
    put_le(out, data_bytes, 4);
    // The level flips every 50 samples between -2048 (0xF800 as signed 16-bit) and 2048, a period
    // of 100 samples or 441 Hz.
    for (std::uint32_t i = 0; i < samples; ++i) put_le(out, (i / 50) % 2 ? 0x0800u : 0xF800u, 2);
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

fs::path fresh_temp_folder() {
    std::string pattern = (fs::temp_directory_path() / "hookfin-media-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy; the
    // folder's real name is read back from the buffer.
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    return fs::path(buffer.data());
}

// Start-up arms real timers, but with a period no test lasts: none ever
// posts, so every tick a test sees is one it pushed itself.
void arm_silent_timer(RepeatingTimers& timers, std::uint32_t event_type, std::uint32_t /*period_ms*/) {
    constexpr std::uint32_t kOneDayMs = 24u * 60u * 60u * 1000u;
    arm_game_clock_timer(timers, event_type, kOneDayMs);
}

}  // namespace

MediaFolder::MediaFolder(const FixtureSizes& sizes) {
    const fs::path font = fs::path(media_dir()) / "04B_19.ttf";
    // Checked before the temporary folder is made, so a missing font leaves nothing behind on
    // disk.
    if (!fs::exists(font)) throw std::runtime_error("the committed font " + font.string() + " is missing");
    const fs::path root = fresh_temp_folder();
    path = root.string();
    fs::create_directories(root / "assets");
    fs::create_directories(root / "sound");
    fs::copy_file(font, root / "04B_19.ttf");
    const fs::path assets = root / "assets";
    using L = FixtureLook;

    save(*blank_picture(sizes.background, L::background), assets / "background.png");
    for (int k = 0; k < 2; ++k) {
        SurfacePtr coral = blank_picture(sizes.coral, L::coral[k]);
        fill_area(*coral, {0, 0, 1, sizes.coral.h}, L::coral_edge);
        save(*coral, assets / ("coral" + std::to_string(k + 1) + ".png"));
    }
    for (int k = 0; k < 5; ++k)
        save(*blank_picture(sizes.shark[static_cast<std::size_t>(k)], L::shark),
             assets / ("shark" + std::to_string(k + 1) + ".png"));
    for (int k = 0; k < 2; ++k)
        save(*blank_picture(sizes.monster[static_cast<std::size_t>(k)], L::monster[k]),
             assets / ("monster" + std::to_string(k + 1) + ".png"));
    // Eye rows only at the top make the picture asymmetric, so its pixels tell upright from upside
    // down.
    SurfacePtr hook = blank_picture(sizes.hook, L::hook);
    fill_area(*hook, {0, 0, sizes.hook.w, L::hook_eye_rows}, L::hook_eye);
    save(*hook, assets / "hook.png");
    save(*blank_picture(sizes.game_over, L::game_over), assets / "gameoverscreen.png");

    write_wav(root / "sound" / "Nope.wav");
    write_wav(root / "sound" / "sample.wav");
}

MediaFolder::~MediaFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

// Members are built in declaration order: the folder exists before the game reads it, and the
// reference binds to a finished game. Destruction runs in reverse, so the game goes before its
// folder.
QuietGame::QuietGame(const FixtureSizes& sizes, std::uint32_t seed)
    : media(sizes), game(media.path, seed, arm_silent_timer), state(game.state) {
    // What the window posted while it opened.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

LoopStep step_frame(GameState& state) {
    std::vector<SDL_Event> batch;
    return loop_once(state, batch);
}

void step_frames(GameState& state, int count) {
    for (int i = 0; i < count; ++i) step_frame(state);
}

bool same_rgb(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Size and format are settled first, which keeps reads of the second surface in range. Colours are
// compared pixel by pixel, so padding bytes at row ends do not count.
bool same_pixels(SDL_Surface& a, SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h || a.format->format != b.format->format) return false;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const SDL_Color p = pixel_at(a, x, y);
            const SDL_Color q = pixel_at(b, x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) return false;
        }
    return true;
}
