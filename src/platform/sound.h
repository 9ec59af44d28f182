// Playing the sounds the rules ask for. Every sound the game starts goes
// through one starter, so a test can count them instead.
#pragma once

#include "platform/sdl_handles.h"
#include "rules/world.h"

#include <functional>

using SoundStarter = std::function<void(Mix_Chunk&)>;

// Starts a sound on the mixer's first free channel.
SoundStarter mixer_sound_starter();

// Starts the sounds the cues ask for; a game without an audio device has
// none (null) and starts nothing.
void play_cues(const Cues& cues, Mix_Chunk* death_sound, Mix_Chunk* monster_sound, const SoundStarter& start_sound);
