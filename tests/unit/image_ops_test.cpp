// Scale2x, mirroring and smooth rotation on tiny hand-made images.
#include "view/image_ops.h"
#include "platform/opaque_pixels.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Distinct pixel values of a 32-bit ARGB image; 'x' differs from 'X' only in
// alpha.
const std::map<char, Uint32> kArgb = {
    {'.', 0x00000000}, {'P', 0xFF808080}, {'X', 0xFFFF0000}, {'x', 0x80FF0000},
    {'Y', 0xFF00FF00}, {'Z', 0xFF0000FF}, {'c', 0xFFFFFF00},
};

// Copies the pixel's 1, 3 or 4 bytes into a zeroed word, so on a little-endian machine a palette
// image yields its index and a 24-bit image a value below 0x1000000. Nothing is converted through
// the format, so two pixels that differ only in alpha compare unequal. The caller keeps x and y
// inside the surface.
Uint32 raw_pixel(const SDL_Surface& s, int x, int y) {
    const int bpp = s.format->BytesPerPixel;
    Uint32 value = 0;
    // Rows are stepped by pitch, not by width times bpp, because SDL may pad them; memcpy also
    // copes with three-byte pixels, which no integer type could load directly.
    std::memcpy(&value, static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * bpp, static_cast<std::size_t>(bpp));
    return value;
}

// The inverse of raw_pixel: the lowest bpp bytes of `value` are stored (little-endian) and higher
// ones dropped, so a 24-bit image cannot hold the top byte of a kArgb value.
void set_raw_pixel(SDL_Surface& s, int x, int y, Uint32 value) {
    const int bpp = s.format->BytesPerPixel;
    std::memcpy(static_cast<Uint8*>(s.pixels) + y * s.pitch + x * bpp, &value, static_cast<std::size_t>(bpp));
}

// Rows of characters to an image of `format`; `value_of` maps a character to
// the stored pixel value.
template <typename ValueOf>
SurfacePtr image_from(const std::vector<std::string>& rows, Uint32 format, ValueOf value_of) {
    // The first row sets the width for the whole image, so `rows` must not be empty and the rows
    // must have equal lengths.
    const int w = static_cast<int>(rows[0].size());
    const int h = static_cast<int>(rows.size());
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, SDL_BITSPERPIXEL(format), format));
    if (!s) ADD_FAILURE() << SDL_GetError();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) set_raw_pixel(*s, x, y, value_of(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]));
    return s;
}

// A character that is not in kArgb makes at() throw, so a typing slip in a picture fails the test
// instead of becoming some default colour.
SurfacePtr argb_image(const std::vector<std::string>& rows) {
    return image_from(rows, SDL_PIXELFORMAT_ARGB8888, [](char c) { return kArgb.at(c); });
}

// Every pixel of `s` against rows of characters mapped by `value_of`.
template <typename ValueOf>
void expect_pixels(const SDL_Surface& s, const std::vector<std::string>& rows, ValueOf value_of) {
    // The sizes are asserted first because the loops index `rows` by the surface's own width and
    // height. A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(s.h, static_cast<int>(rows.size()));
    ASSERT_EQ(s.w, static_cast<int>(rows[0].size()));
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel (" << x << ", " << y << ")");
            EXPECT_EQ(raw_pixel(s, x, y), value_of(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]));
        }
}

void expect_argb(const SDL_Surface& s, const std::vector<std::string>& rows) {
    expect_pixels(s, rows, [](char c) { return kArgb.at(c); });
}

// Scale2x replaces a corner of the doubled pixel when the two neighbours touching that corner are
// equal, but only if up differs from down and left differs from right. With up = left = X and
// right = down = Y, top-left becomes X, bottom-right becomes Y and the other two stay P: "XPPY".
TEST(Scale2x, EachCornerRuleOnTheCentrePixel) {
    // The centre P of a 3x3 image with its four neighbours; corners are 'c'.
    struct Case {
        std::string name;
        char u, l, r, d;
        std::string block;  // top-left, top-right, bottom-left, bottom-right
    };
    // The "three agree" rows have one opposite pair equal (left and right, or up and down), which
    // switches off all four corners even though neighbouring sides match. The last two rows tell X
    // from x, so equality has to be judged on the whole stored pixel, alpha included.
    const Case cases[] = {
        {"up and left agree: top-left and bottom-right", 'X', 'X', 'Y', 'Y', "XPPY"},
        {"up and right agree: top-right and bottom-left", 'X', 'Y', 'X', 'Y', "PXYP"},
        {"only up and left agree", 'X', 'X', 'Y', 'Z', "XPPP"},
        {"only down and right agree", 'X', 'Y', 'Z', 'Z', "PPPZ"},
        {"all four agree", 'X', 'X', 'X', 'X', "PPPP"},
        {"three agree, up left right", 'X', 'X', 'X', 'Y', "PPPP"},
        {"three agree, up left down", 'X', 'X', 'Y', 'X', "PPPP"},
        {"all differ", 'X', 'Y', 'Z', 'c', "PPPP"},
        {"a difference only in alpha counts", 'X', 'X', 'x', 'x', "XPPx"},
        {"equal only in colour is not equal", 'X', 'x', 'Y', 'Y', "PPPY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each inner list of three chars becomes one row string. Only the four direct neighbours
        // vary; the diagonal ones stay 'c', since the rule does not look at them.
        SurfacePtr in = argb_image({{'c', c.u, 'c'}, {c.l, 'P', c.r}, {'c', c.d, 'c'}});
        SurfacePtr out = scale2x(*in);
        ASSERT_EQ(out->w, 6);
        ASSERT_EQ(out->h, 6);
        // Input pixel (1, 1) covers output columns 2 to 3 and rows 2 to 3, read here in the order
        // of `block`.
        EXPECT_EQ(raw_pixel(*out, 2, 2), kArgb.at(c.block[0]));
        EXPECT_EQ(raw_pixel(*out, 3, 2), kArgb.at(c.block[1]));
        EXPECT_EQ(raw_pixel(*out, 2, 3), kArgb.at(c.block[2]));
        EXPECT_EQ(raw_pixel(*out, 3, 3), kArgb.at(c.block[3]));
    }
}

TEST(Scale2x, WholeImagesWithBorderNeighboursBeingThePixelItself) {
    struct Case {
        std::string name;
        std::vector<std::string> in, out;
    };
    // In the single-pixel and one-row cases up and down are both the pixel itself, hence equal, so
    // no corner is replaced and the result is plain doubling: "XYX" gives "XXYYXX" twice.
    const Case cases[] = {
        // At (0, 0) the missing up and left neighbours are X itself, so its
        // bottom-right takes Y; a transparent or wrapped border would differ.
        {"diagonal", {"XY", "YY"}, {"XXYY", "XYYY", "YYYY", "YYYY"}},
        {"diagonal differing only in alpha", {"Xx", "xx"}, {"XXxx", "Xxxx", "xxxx", "xxxx"}},
        {"single pixel", {"P"}, {"PP", "PP"}},
        {"one row", {"XYX"}, {"XXYYXX", "XXYYXX"}},
        {"transparent corner", {".X", "XX"}, {"..XX", ".XXX", "XXXX", "XXXX"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurfacePtr in = argb_image(c.in);
        SurfacePtr out = scale2x(*in);
        EXPECT_EQ(out->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
        expect_argb(*out, c.out);
    }
}

// Three-byte pixels check that the scaler steps by the format's pixel size and by the pitch: a row
// of 3 pixels is 9 bytes, which SDL pads to 12, and the scaled row of 6 is 18 bytes, padded to 20.
TEST(Scale2x, TwentyFourBitImage) {
    // RGB24 keeps red in the first byte, which is the low one on a little-endian machine, so X is
    // red, Y is blue and anything else is green.
    const auto rgb24 = [](char c) -> Uint32 { return c == 'X' ? 0x0000FF : c == 'Y' ? 0xFF0000 : 0x00FF00; };
    SurfacePtr in = image_from({"XYZ", "YYZ"}, SDL_PIXELFORMAT_RGB24, rgb24);
    SurfacePtr out = scale2x(*in);
    EXPECT_EQ(out->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGB24));
    expect_pixels(*out, {"XXYYZZ", "XYYYZZ", "YYYYZZ", "YYYYZZ"}, rgb24);
}

// The digits in `rows` are palette indices, and only entries 0 to 2 are given colours here, so
// pictures should use '0', '1' and '2'.
SurfacePtr palette_image(const std::vector<std::string>& rows) {
    SurfacePtr s = image_from(rows, SDL_PIXELFORMAT_INDEX8, [](char c) -> Uint32 { return static_cast<Uint32>(c - '0'); });
    const SDL_Color colours[3] = {{10, 20, 30, 255}, {200, 0, 0, 255}, {0, 200, 0, 255}};
    SDL_SetPaletteColors(s->format->palette, colours, 0, 3);
    return s;
}

// The expected picture is written in indices, not colours, so the result must stay an 8-bit image.
// Entry 1 is checked as well, because right indices with a lost palette would still draw the wrong
// colours.
TEST(Scale2x, PaletteImageKeepsItsPaletteAndIndices) {
    SurfacePtr in = palette_image({"12", "22"});
    SurfacePtr out = scale2x(*in);
    ASSERT_EQ(out->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_INDEX8));
    ASSERT_NE(out->format->palette, nullptr);
    const SDL_Color& c = out->format->palette->colors[1];
    EXPECT_EQ(c.r, 200);
    EXPECT_EQ(c.g, 0);
    expect_pixels(*out, {"1122", "1222", "2222", "2222"}, [](char ch) -> Uint32 { return static_cast<Uint32>(ch - '0'); });
}

TEST(Mirror, LeftToRightAndTopToBottom) {
    SurfacePtr in = argb_image({"XYZ", "P.c"});
    expect_argb(*mirror_left_right(*in), {"ZYX", "c.P"});
    expect_argb(*flip_top_bottom(*in), {"P.c", "XYZ"});
    // The mask drops alpha from the values, both stored and expected: three bytes read back can
    // never equal 0xFFFF0000, but they can equal 0xFF0000.
    SurfacePtr in24 = image_from({"XYZ", "PXc"}, SDL_PIXELFORMAT_RGB24, [](char c) { return kArgb.at(c) & 0xFFFFFF; });
    expect_pixels(*mirror_left_right(*in24), {"ZYX", "cXP"}, [](char c) { return kArgb.at(c) & 0xFFFFFF; });
    SurfacePtr pal = palette_image({"012", "221"});
    SurfacePtr mirrored = mirror_left_right(*pal);
    EXPECT_EQ(mirrored->format->palette->colors[2].g, 200);
    expect_pixels(*mirrored, {"210", "122"}, [](char ch) -> Uint32 { return static_cast<Uint32>(ch - '0'); });
}

// Draws `image` over a blue target of its size and reports which pixels
// were left blue.
std::vector<std::string> drawn_over_blue(SDL_Surface& image) {
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, image.w, image.h, 32, SDL_PIXELFORMAT_RGB888));
    SDL_FillRect(target.get(), nullptr, SDL_MapRGB(target->format, 0, 0, 255));
    // The blit applies the image's colour key and blend mode, so this shows what a player would
    // see and not merely what the surface's settings say.
    SDL_BlitSurface(&image, nullptr, target.get(), nullptr);
    std::vector<std::string> rows;
    for (int y = 0; y < image.h; ++y) {
        std::string row;
        for (int x = 0; x < image.w; ++x) {
            const SDL_Color c = pixel_at(*target, x, y);
            // Pure blue means "not drawn", so an image passed in must not contain that colour
            // itself.
            row += (c.r == 0 && c.g == 0 && c.b == 255) ? '-' : '#';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(ImageOps, ColourKeyIsKeptThroughEveryPreparation) {
    struct Case {
        std::string name;
        // A plain function pointer: the view functions fit directly, and the combined case's
        // lambda converts to one because it captures nothing.
        SurfacePtr (*prepare)(const SDL_Surface&);
        std::vector<std::string> shown;  // '-' where the key lets the target through
    };
    // The keyed pixel is the top-left of a 2x2 image. Scale2x turns "01", "11" into "0011",
    // "0111", "1111", "1111", so three output pixels let the target through; mirroring moves them
    // to the right side and flipping moves them to the bottom.
    const Case cases[] = {
        {"scale2x", scale2x, {"--##", "-###", "####", "####"}},
        {"mirror left to right", mirror_left_right, {"#-", "##"}},
        {"flip top to bottom", flip_top_bottom, {"##", "-#"}},
        {"scale2x then mirror", [](const SDL_Surface& s) { return mirror_left_right(*scale2x(s)); },
         {"##--", "###-", "####", "####"}},
    };
    for (const auto& [name, format] : std::vector<std::pair<std::string, Uint32>>{
             {"palette", SDL_PIXELFORMAT_INDEX8}, {"24-bit", SDL_PIXELFORMAT_RGB24}, {"32-bit", SDL_PIXELFORMAT_RGB888}}) {
        SCOPED_TRACE(name);
        // The value 0xC80000 is red 200 in the 32-bit format but blue 200 in RGB24; neither is the
        // 255 blue of the target, so drawn pixels are not taken for holes.
        SurfacePtr in = format == SDL_PIXELFORMAT_INDEX8
                            ? palette_image({"01", "11"})
                            : image_from({"01", "11"}, format, [](char c) -> Uint32 { return c == '0' ? 0x102030 : 0xC80000; });
        // The key is read back from the image because it must be in the image's own pixel format:
        // index 0 for the palette, 0x102030 for the other two.
        const Uint32 key = raw_pixel(*in, 0, 0);
        SDL_SetColorKey(in.get(), SDL_TRUE, key);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SurfacePtr out = c.prepare(*in);
            Uint32 out_key = 0;
            // SDL_GetColorKey returns non-zero when a surface has no key. The value and the drawn
            // result are checked after it, since a key can survive yet no longer match any pixel.
            ASSERT_EQ(SDL_GetColorKey(out.get(), &out_key), 0) << "colour key lost";
            EXPECT_EQ(out_key, key);
            EXPECT_EQ(drawn_over_blue(*out), c.shown);
        }
    }
}

TEST(ImageOps, AlphaImagesStayBlended) {
    SurfacePtr in = argb_image({".X", "XX"});
    SDL_SetSurfaceBlendMode(in.get(), SDL_BLENDMODE_BLEND);
    for (auto prepare : {scale2x, mirror_left_right, flip_top_bottom}) {
        SurfacePtr out = prepare(*in);
        // Starts at a mode other than the expected one, so a query that wrote nothing could not
        // pass.
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        SDL_GetSurfaceBlendMode(out.get(), &mode);
        EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
        EXPECT_NE(out->format->Amask, 0u);
    }
}

// A transparent 40x10 image with an opaque white bar along its middle row and
// a red mark at its right end.
SurfacePtr marked_bar() {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 40, 10, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(s.get(), nullptr, 0x00000000);
    SDL_Rect bar{0, 4, 40, 2};
    SDL_FillRect(s.get(), &bar, 0xFFFFFFFF);
    // The mark covers columns 34 to 39 and rows 3 to 6. Twelve of its 24 pixels lie on the bar, so
    // the image has 40 * 2 + 6 * 2 = 92 opaque pixels. Its centre is 17 px right of the image's
    // centre, which makes the direction easy to measure.
    SDL_Rect mark{34, 3, 6, 4};
    SDL_FillRect(s.get(), &mark, 0xFFFF0000);
    SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
    return s;
}

// The turn is measured, not compared with a stored picture: the red pixels' average position,
// taken from the output's centre, gives a direction that must match the expected unit vector. As y
// grows downwards, a counter-clockwise turn by 90 degrees puts the mark at (0, -1), straight up.
TEST(RotateSmooth, PositiveAnglesTurnCounterClockwiseOnScreen) {
    struct Case {
        double degrees;
        double mark_dx, mark_dy;  // expected direction of the mark from the centre (y down)
    };
    const Case cases[] = {{0, 1, 0}, {90, 0, -1}, {-90, 0, 1}, {180, -1, 0}, {45, 0.7071, -0.7071}, {-30, 0.866, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees");
        SurfacePtr in = marked_bar();
        SurfacePtr out = rotate_smooth(*in, c.degrees);
        ASSERT_NE(out, nullptr);
        ASSERT_NE(out->format->Amask, 0u) << "the turned picture has alpha";
        // Just large enough to hold the whole turned frame.
        const double rad = c.degrees * 3.14159265358979323846 / 180;
        // The bounding box of a turned 40x10 frame. At 45 degrees both sides need 50 * 0.7071 =
        // 35.4 px, so 34 to 38 are accepted, which leaves room for rounding and a small margin.
        const double need_w = 40 * std::fabs(std::cos(rad)) + 10 * std::fabs(std::sin(rad));
        const double need_h = 40 * std::fabs(std::sin(rad)) + 10 * std::fabs(std::cos(rad));
        EXPECT_GE(out->w, static_cast<int>(need_w) - 1);
        EXPECT_LE(out->w, static_cast<int>(need_w) + 3);
        EXPECT_GE(out->h, static_cast<int>(need_h) - 1);
        EXPECT_LE(out->h, static_cast<int>(need_h) + 3);
        // Where the red mark went, relative to the picture's centre.
        double sx = 0, sy = 0, n = 0, opaque = 0;
        SDL_LockSurface(out.get());
        for (int y = 0; y < out->h; ++y)
            for (int x = 0; x < out->w; ++x) {
                SDL_Color p{};
                SDL_GetRGBA(raw_pixel(*out, x, y), out->format, &p.r, &p.g, &p.b, &p.a);
                // Smoothing leaves partly transparent edges, so a pixel counts once it is more
                // than half opaque. The total is later compared with 92, give or take 28.
                if (p.a > 128) ++opaque;
                // Low green separates the mark from the white bar and from edge pixels where the
                // two have been blended.
                if (p.a > 128 && p.r > 200 && p.g < 60) {
                    sx += x;
                    sy += y;
                    ++n;
                }
            }
        SDL_UnlockSurface(out.get());
        // Guards the divisions by n below, and comes after the unlock so that leaving early does
        // not keep the surface locked.
        ASSERT_GT(n, 0) << "the mark is lost";
        const double dx = sx / n - out->w / 2.0;
        const double dy = sy / n - out->h / 2.0;
        const double len = std::hypot(dx, dy);
        // The unturned mark averages x = 36.5, which is 16.5 from the centre at 20. A length over
        // 12 shows it stayed near the bar's end, and keeps the half-pixel offset of averaged
        // indices small against the 0.15 tolerance.
        EXPECT_GT(len, 12);
        EXPECT_NEAR(dx / len, c.mark_dx, 0.15);
        EXPECT_NEAR(dy / len, c.mark_dy, 0.15);
        // Nothing of the bar is cut off, and the frame's outside is transparent.
        EXPECT_NEAR(opaque, 40 * 2 + 6 * 2, 40 * 2 * 0.35);
        // At multiples of 90 degrees the turned frame fills its box, so the corner is not outside
        // it; at 45 and -30 degrees it is.
        if (static_cast<int>(c.degrees) % 90 != 0) {
            SDL_Color corner{};
            SDL_GetRGBA(raw_pixel(*out, 0, 0), out->format, &corner.r, &corner.g, &corner.b, &corner.a);
            EXPECT_EQ(corner.a, 0);
        }
    }
}

// The page's canvas reads the fourth byte of each pixel as alpha: every
// pixel of the image gets it opaque, colours untouched, and the bytes past
// a row's end (a pitch wider than the row) are not the image's to change.
TEST(MakeOpaque, SetsTheAlphaOrUnusedBitsOfEveryPixelAndNothingElse) {
    const struct {
        const char* name;
        Uint32 format;
        Uint32 opaque;  // the bits that must end up set
    } cases[] = {
        {"XBGR8888, the page's window surface", SDL_PIXELFORMAT_XBGR8888, 0xFF000000},
        {"XRGB8888", SDL_PIXELFORMAT_XRGB8888, 0xFF000000},
        {"RGBX8888: the unused byte is the low one", SDL_PIXELFORMAT_RGBX8888, 0x000000FF},
        {"ARGB8888: the alpha channel", SDL_PIXELFORMAT_ARGB8888, 0xFF000000},
    };
    // Each row is 5 words in memory but only 3 are pixels; the last 2 hold kPadding, so a write
    // that runs along the pitch shows up.
    constexpr int kW = 3, kH = 2, kPitchPixels = 5;
    constexpr Uint32 kPadding = 0x12345678;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Uint32> memory(kPitchPixels * kH, kPadding);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                memory[static_cast<std::size_t>(y * kPitchPixels + x)] = 0x00A0B0C0u + static_cast<Uint32>(y * kW + x) * 0x01010101u;
        // Taken before the call, so the expected value can be worked out per pixel: in RGBX8888
        // the first pixel, 0x00A0B0C0, must become 0x00A0B0FF. The six fill values differ, and
        // none has its opaque byte set to 0xFF already.
        const std::vector<Uint32> before = memory;
        // The surface uses `memory` directly without copying or owning it, which is what lets the
        // test see the padding. The vector must outlive the surface and not be resized meanwhile.
        SurfacePtr image(SDL_CreateRGBSurfaceWithFormatFrom(memory.data(), kW, kH, 32, kPitchPixels * 4, c.format));
        ASSERT_TRUE(image) << SDL_GetError();
        make_opaque(*image);
        for (int y = 0; y < kH; ++y)
            for (int i = 0; i < kPitchPixels; ++i) {
                SCOPED_TRACE(testing::Message() << "row " << y << ", word " << i);
                const std::size_t at = static_cast<std::size_t>(y * kPitchPixels + i);
                EXPECT_EQ(memory[at], i < kW ? before[at] | c.opaque : kPadding);
            }
    }
}

}  // namespace
