// The shipped media set, loaded through the same libraries the game uses,
// checked for what the game relies on: sizes that fit the layout, alpha where
// it is kept, opaque scenery, a seamless floor, readable text, the sound format.
#include "view/image_ops.h"
#include "support/test_support.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

namespace {

struct LibrarySession {
    LibrarySession() {
        SDL_Init(SDL_INIT_VIDEO);
        IMG_Init(IMG_INIT_PNG);
        TTF_Init();
    }
    ~LibrarySession() {
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
};

SurfacePtr load(const std::string& name) {
    SurfacePtr image(IMG_Load((media_dir() + "/" + name).c_str()));
    if (!image) ADD_FAILURE() << name << ": " << IMG_GetError();
    return image;
}

SurfacePtr as_argb(const SDL_Surface& image) {
    return SurfacePtr(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&image), SDL_PIXELFORMAT_ARGB8888, 0));
}

bool has_alpha_channel(const SDL_Surface& image) { return image.format->Amask != 0; }

int count_alpha(SDL_Surface& image, bool want_transparent) {
    int count = 0;
    for (int y = 0; y < image.h; ++y)
        for (int x = 0; x < image.w; ++x) {
            const Uint8 a = pixel_at(image, x, y).a;
            count += want_transparent ? (a == 0) : (a == 255);
        }
    return count;
}

class MediaFiles : public ::testing::Test {
protected:
    LibrarySession session;
};

}  // namespace

TEST_F(MediaFiles, PicturesFitTheLayout) {
    struct Case {
        const char* file;
        int min_w, max_w, min_h, max_h;  // as stored, before doubling
        bool opaque;
    };
    const Case cases[] = {
        // Doubled, the background covers the whole 490 x 765 window.
        {"assets/background.png", 245, 245, 383, 400, true},
        // Doubled, each floor frame is one scroll period wide and reaches the
        // window's bottom from y 655.
        {"assets/coral1.png", 268, 268, 55, 80, true},
        {"assets/coral2.png", 268, 268, 55, 80, true},
        {"assets/shark1.png", 20, 50, 12, 40, false},
        {"assets/shark2.png", 20, 50, 12, 40, false},
        {"assets/shark3.png", 20, 50, 12, 40, false},
        {"assets/shark4.png", 20, 50, 12, 40, false},
        {"assets/shark5.png", 20, 50, 12, 40, false},
        // Monsters are drawn at their native size.
        {"assets/monster1.png", 32, 128, 24, 96, false},
        {"assets/monster2.png", 32, 128, 24, 96, false},
        // Doubled, a hook reaches from any level past the window's edge.
        {"assets/hook.png", 16, 100, 300, 400, false},
        // Doubled and centred at (245, 375) it stays clear of the texts,
        // whose lower one ends near y 175.
        {"assets/gameoverscreen.png", 40, 245, 20, 190, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SurfacePtr image = load(c.file);
        ASSERT_TRUE(image);
        EXPECT_GE(image->w, c.min_w);
        EXPECT_LE(image->w, c.max_w);
        EXPECT_GE(image->h, c.min_h);
        EXPECT_LE(image->h, c.max_h);
        if (c.opaque) {
            // The game drops alpha from scenery: a transparent pixel would show
            // whatever colour happens to be stored in it.
            if (has_alpha_channel(*image)) {
                SurfacePtr argb = as_argb(*image);
                EXPECT_EQ(count_alpha(*argb, false), argb->w * argb->h);
            }
        } else {
            ASSERT_TRUE(has_alpha_channel(*image));
            SurfacePtr argb = as_argb(*image);
            EXPECT_GT(count_alpha(*argb, true), 0) << "sprite with no transparent surround";
            EXPECT_GT(count_alpha(*argb, false), 0) << "sprite with nothing visible";
        }
    }
}

TEST_F(MediaFiles, AnimationFramesShareTheirSize) {
    const char* const groups[][5] = {
        {"assets/shark1.png", "assets/shark2.png", "assets/shark3.png", "assets/shark4.png", "assets/shark5.png"},
        {"assets/monster1.png", "assets/monster2.png", nullptr, nullptr, nullptr},
        {"assets/coral1.png", "assets/coral2.png", nullptr, nullptr, nullptr},
    };
    for (const auto& group : groups) {
        SurfacePtr first = load(group[0]);
        ASSERT_TRUE(first);
        for (const char* file : group) {
            if (file == nullptr) break;
            SCOPED_TRACE(file);
            SurfacePtr frame = load(file);
            ASSERT_TRUE(frame);
            EXPECT_EQ(frame->w, first->w);
            EXPECT_EQ(frame->h, first->h);
        }
    }
}

TEST_F(MediaFiles, FloorJoinsWithoutASeamAfterDoubling) {
    // The floor is drawn twice, 536 pixels apart. Doubling three copies side by
    // side shows what a seamless floor must look like at the joins; the middle
    // copy must come out exactly as the single doubled frame.
    for (const char* file : {"assets/coral1.png", "assets/coral2.png"}) {
        SCOPED_TRACE(file);
        SurfacePtr frame = load(file);
        ASSERT_TRUE(frame);
        SurfacePtr argb = as_argb(*frame);
        SurfacePtr strip(SDL_CreateRGBSurfaceWithFormat(0, argb->w * 3, argb->h, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_SetSurfaceBlendMode(argb.get(), SDL_BLENDMODE_NONE);
        for (int copy = 0; copy < 3; ++copy) {
            SDL_Rect at{copy * argb->w, 0, argb->w, argb->h};
            SDL_BlitSurface(argb.get(), nullptr, strip.get(), &at);
        }
        SurfacePtr single = scale2x(*argb);
        SurfacePtr tiled = scale2x(*strip);
        ASSERT_EQ(single->w, 536);
        int differing = 0;
        for (int y = 0; y < single->h; ++y)
            for (int x : {0, 1, single->w - 2, single->w - 1}) {
                const SDL_Color a = pixel_at(*single, x, y);
                const SDL_Color b = pixel_at(*tiled, single->w + x, y);
                differing += a.r != b.r || a.g != b.g || a.b != b.b;
            }
        EXPECT_EQ(differing, 0);
        // And the picture's own edges meet: the last column flows into the first.
        int edge_mismatch = 0;
        for (int y = 0; y < argb->h; ++y) {
            const SDL_Color left = pixel_at(*argb, 0, y);
            const SDL_Color right = pixel_at(*argb, argb->w - 1, y);
            edge_mismatch += left.r != right.r || left.g != right.g || left.b != right.b;
        }
        EXPECT_LT(edge_mismatch, argb->h / 2);
    }
}

TEST_F(MediaFiles, FontSizesTheScoreTextsToFitTheWindow) {
    FontPtr font(TTF_OpenFont((media_dir() + "/04B_19.ttf").c_str(), kFontPointSize));
    ASSERT_TRUE(font) << TTF_GetError();
    for (const char* text : {"0", "123", "Score: 123", "High score: 123", "High score: 9999"}) {
        SCOPED_TRACE(text);
        int w = 0;
        int h = 0;
        ASSERT_EQ(TTF_SizeUTF8(font.get(), text, &w, &h), 0);
        EXPECT_GT(w, 0);
        EXPECT_LT(w, kWindowWidth);
        // The two game-over lines are centred 100 pixels apart and must not meet.
        EXPECT_GE(h, 20);
        EXPECT_LT(h, 100);
        SurfacePtr rendered(TTF_RenderUTF8_Blended(font.get(), text, SDL_Color{255, 255, 255, 255}));
        ASSERT_TRUE(rendered);
        EXPECT_EQ(rendered->w, w);
        EXPECT_EQ(rendered->h, h);
        // Every glyph pixel is drawn: nothing of the text falls outside its box.
        int visible = 0;
        for (int y = 0; y < rendered->h; ++y)
            for (int x = 0; x < rendered->w; ++x) visible += pixel_at(*rendered, x, y).a > 0;
        EXPECT_GT(visible, 0);
    }
    // Every printable character has a glyph of its own.
    for (Uint16 ch = 32; ch < 127; ++ch) EXPECT_TRUE(TTF_GlyphIsProvided(font.get(), ch)) << "char " << ch;
}

TEST_F(MediaFiles, SoundsAreShortClean16BitPcm) {
    struct Case {
        const char* file;
        double min_s, max_s;
    };
    for (const Case& c : {Case{"sound/Nope.wav", 0.3, 0.8}, Case{"sound/sample.wav", 0.6, 1.5}}) {
        SCOPED_TRACE(c.file);
        SDL_AudioSpec spec{};
        Uint8* samples = nullptr;
        Uint32 bytes = 0;
        ASSERT_NE(SDL_LoadWAV((media_dir() + "/" + c.file).c_str(), &spec, &samples, &bytes), nullptr)
            << SDL_GetError();
        EXPECT_EQ(spec.format, AUDIO_S16LSB);
        EXPECT_EQ(spec.freq, 44100);
        const std::size_t count = bytes / 2;
        const double seconds = static_cast<double>(count) / spec.channels / spec.freq;
        EXPECT_GE(seconds, c.min_s);
        EXPECT_LE(seconds, c.max_s);
        const auto* pcm = reinterpret_cast<const Sint16*>(samples);
        int peak = 0;
        for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(static_cast<int>(pcm[i])));
        EXPECT_LT(peak, 32767) << "clipped";
        EXPECT_GT(peak, 3000) << "nearly silent";
        // Faded in and out: the first and last samples sit near silence.
        EXPECT_LT(std::abs(static_cast<int>(pcm[0])), 512);
        EXPECT_LT(std::abs(static_cast<int>(pcm[count - 1])), 512);
        SDL_FreeWAV(samples);
    }
}
