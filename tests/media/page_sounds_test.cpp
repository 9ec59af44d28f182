// The page's sounds are FLAC copies of the WAV files the desktop reads
// (cmake/page_sounds.cmake makes them at build time; the browser decodes
// them, tests/web/late_sounds_test.js). Loaded through the desktop's mixer
// at the game's own audio format, each copy must give the very same
// samples as its WAV file, byte for byte.
#include "support/test_support.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

struct MixerSession {
    explicit MixerSession(int rate) {
        SDL_Init(SDL_INIT_AUDIO);
        open = Mix_OpenAudio(rate, AUDIO_S16SYS, 2, 512) == 0;
    }
    ~MixerSession() {
        if (open) Mix_CloseAudio();
        SDL_Quit();
    }
    bool open = false;
};

Chunk load(const std::string& path) {
    Chunk chunk(Mix_LoadWAV(path.c_str()));
    if (!chunk) ADD_FAILURE() << path << ": " << Mix_GetError();
    return chunk;
}

// The first byte at which two chunks differ, or -1 where they are the same.
long first_difference(const Mix_Chunk& a, const Mix_Chunk& b) {
    const Uint32 shorter = a.alen < b.alen ? a.alen : b.alen;
    for (Uint32 i = 0; i < shorter; ++i)
        if (a.abuf[i] != b.abuf[i]) return static_cast<long>(i);
    return a.alen == b.alen ? -1 : static_cast<long>(shorter);
}

}  // namespace

class PageSounds : public ::testing::TestWithParam<const char*> {};

TEST_P(PageSounds, FlacCopyDecodesToTheSamplesOfTheWavFile) {
    MixerSession mixer(44100);  // the rate the game asks for
    ASSERT_TRUE(mixer.open) << Mix_GetError();
    const std::string stem = GetParam();
    const Chunk wav = load(media_dir() + "/sound/" + stem + ".wav");
    const Chunk flac = load(std::string(HOOKFIN_PAGE_SOUNDS_DIR) + "/sound/" + stem + ".flac");
    ASSERT_TRUE(wav && flac);
    EXPECT_GT(wav->alen, 0U);
    EXPECT_EQ(flac->alen, wav->alen);
    EXPECT_EQ(first_difference(*wav, *flac), -1) << stem;
}

INSTANTIATE_TEST_SUITE_P(BothSounds, PageSounds, ::testing::Values("Nope", "sample"));
