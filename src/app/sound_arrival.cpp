/*
 * Brings sound into a game already running, by two routes that both end in load_sounds: an output
 * that opens late, or sound files that come late. When both are late, the first route only opens
 * the output and leaves the loading to the second.
 */
#include "app/sound_arrival.h"

#include "app/start_up.h"
#include "platform/failure_lines.h"
#include "platform/late_files.h"
#include "platform/sound_output.h"

#include <cstdio>
#include <exception>

void take_sound_output_arrival(Media& media, bool sounds_to_come) {
    // The order of the tests matters: an output already open is not opened again, and a new one is
    // opened even while the sounds are still to come.
    if (sound_output_open() || !open_sound_output() || sounds_to_come) return;
    try {
        load_sounds(media);
    } catch (const std::exception&) {
        // The files were checked at start; one that fails now leaves the
        // game as it was, silent.
        media.death_sound.reset();
        media.monster_sound.reset();
        Mix_CloseAudio();
        return;
    }
    std::fprintf(stderr, "%s\n", failure_line("sound output found: the game plays with sound").c_str());
    std::fflush(stderr);
}

void take_late_sounds(GameState& state) {
    const LateFiles files = take_late_files();
    if (files == LateFiles::waiting) return;
    // Cleared before the outcome is looked at, so failed files end the wait just as loaded ones
    // do.
    state.platform.sounds_to_come = false;
    if (files == LateFiles::failed) return;
    Media& media = state.media;
    try {
        load_sounds(media);
    } catch (const std::exception& error) {
        // load_sounds fills death_sound first, so a failure on the second file would otherwise
        // leave one sound of the pair.
        media.death_sound.reset();
        media.monster_sound.reset();
        std::fprintf(stderr, "%s: the game plays silently\n", failure_line(error.what()).c_str());
        std::fflush(stderr);
    }
}
