#include "platform/sound_output.h"

#include <SDL_mixer.h>

bool open_sound_output() {
    if (Mix_OpenAudio(kSoundRate, AUDIO_S16SYS, kSoundChannels, kSoundBufferSamples) != 0) return false;
    Mix_AllocateChannels(kMixingChannels);
    return true;
}
