// The sound output the mixer plays through: its format, and opening it.
#pragma once

// The output's rate, in samples a second: the game's sounds' own rate, so
// the mixer plays them as they are. A page's audio stand-in runs at it too.
constexpr int kSoundRate = 44100;
constexpr int kSoundChannels = 2;
// Samples a buffer: about 12 ms at kSoundRate, short enough that a sound
// starts with the frame that asks for it.
constexpr int kSoundBufferSamples = 512;
// How many sounds may play at once.
constexpr int kMixingChannels = 8;

#include <SDL.h>

// Opens the audio device for the mixer; false (the mixer's error set) where
// there is none to open.
bool open_sound_output();
// Whether the mixer has an audio device open.
bool sound_output_open();
// SDL announcing a sound output (at start, and each one that appears later:
// headphones plugged in, a sound server started).
bool is_sound_output_arrival(const SDL_Event& event);
