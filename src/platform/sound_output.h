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

// Opens the audio device for the mixer; false (the mixer's error set) where
// there is none to open.
bool open_sound_output();
