/*
 * Opens the mixer's device with its channels, reports whether one is open, and picks playback
 * devices, not capture ones, out of SDL's device events.
 */
#include "platform/sound_output.h"

#include <SDL_mixer.h>

bool open_sound_output() {
    if (Mix_OpenAudio(kSoundRate, AUDIO_S16SYS, kSoundChannels, kSoundBufferSamples) != 0) return false;
    Mix_AllocateChannels(kMixingChannels);
    return true;
}

bool sound_output_open() { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; }

bool is_sound_output_arrival(const SDL_Event& event) {
    return event.type == SDL_AUDIODEVICEADDED && event.adevice.iscapture == 0;
}
