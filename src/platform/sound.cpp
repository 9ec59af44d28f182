/*
 * Starts the cued sounds through a starter the caller supplies, skipping null ones.
 */
#include "platform/sound.h"

// Channel -1 takes a free channel; with none free the sound is dropped.
SoundStarter mixer_sound_starter() {
    return [](Mix_Chunk& sound) { Mix_PlayChannel(-1, &sound, 0); };
}

void play_cues(const Cues& cues, Mix_Chunk* death_sound, Mix_Chunk* monster_sound, const SoundStarter& start_sound) {
    if (cues.death && death_sound != nullptr) start_sound(*death_sound);
    if (cues.monster && monster_sound != nullptr) start_sound(*monster_sound);
}
