// The PNG reader against SDL_image: the same pixels for every colour type the pack or a contributor may
// bring, and no picture (so the caller falls back) for what is not a whole PNG.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "MediaTestSupport.h"
#include "render/PngReader.h"

namespace {

using media_test::TempContent;

// A 7 x 5 pattern in the given layout (channels a pixel, 1 or 2 bytes a channel).
std::vector<unsigned char> pattern(int channels, int bytesPerChannel) {
    // Bytes come out by row, pixel, channel and byte, with no padding between rows: 4 channels of
    // 2 bytes make 7 * 5 * 8 = 280. The sum wraps at 256: x = 6, y = 4 in the first channel gives
    // 222 + 236 = 458, stored as 202.
    std::vector<unsigned char> out;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            for (int c = 0; c < channels; ++c)
                for (int b = 0; b < bytesPerChannel; ++b)
                    out.push_back(static_cast<unsigned char>((x * 37 + y * 59 + c * 83 + b * 11) & 0xff));
    return out;
}

// RGBA32 pixels of a surface in any format.
std::vector<Uint32> pixelsOf(SDL_Surface* surface) {
    // Both pictures are brought to one format first, so vectors from differently laid out surfaces
    // can be compared directly. Rows are found by pitch, as a row in memory may be longer than its
    // pixels.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    std::vector<Uint32> out;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch);
        out.insert(out.end(), row, row + rgba->w);
    }
    SDL_FreeSurface(rgba);
    return out;
}

TEST(PngReader, GivesSdlImagesPixelsForEveryColourType) {
    TempContent content;
    struct Case {
        const char* name;
        png_uint_32 format;
        int channels, bytes;
    };
    for (const Case& c : {Case{"grey", PNG_FORMAT_GRAY, 1, 1}, Case{"grey_alpha", PNG_FORMAT_GA, 2, 1},
                          Case{"rgb", PNG_FORMAT_RGB, 3, 1}, Case{"rgba", PNG_FORMAT_RGBA, 4, 1},
                          Case{"rgba_16_bits", PNG_FORMAT_LINEAR_RGB_ALPHA, 4, 2},
                          Case{"grey_16_bits", PNG_FORMAT_LINEAR_Y, 1, 2},
                          Case{"palette_with_alpha", PNG_FORMAT_RGBA_COLORMAP, 1, 1}}) {
        // libpng's simplified interface wants the struct zeroed and its version set before use.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = 7;
        image.height = 5;
        image.format = c.format;
        const bool palette = (c.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
        std::vector<unsigned char> colours;
        if (palette) {
            colours = pattern(4, 1);  // 35 RGBA entries, one a pixel
            image.colormap_entries = 35;
        }
        std::vector<unsigned char> pixels = pattern(c.channels, c.bytes);
        // Each pixel gets its own index, 0 to 34, so each of the 35 palette entries is used once
        // and no index lies outside the palette.
        if (palette)
            for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i);
        const std::string path = content.file(std::string(c.name) + ".png");
        // The first 0 keeps 16-bit samples from being reduced to 8 bits, so those cases really
        // write 16-bit files; the second means that rows are tightly packed.
        ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0,
                                            palette ? colours.data() : nullptr))
            << c.name;

        SDL_Surface* ours = eng::readPng(path);
        SDL_Surface* theirs = IMG_Load(path.c_str());
        ASSERT_NE(nullptr, ours) << c.name;
        ASSERT_NE(nullptr, theirs) << c.name;
        // The reader must give RGBA32 whatever the file holds; pixelsOf converts and would hide
        // another format.
        EXPECT_EQ(SDL_PIXELFORMAT_RGBA32, ours->format->format) << c.name;
        EXPECT_EQ(pixelsOf(theirs), pixelsOf(ours)) << c.name;
        SDL_FreeSurface(ours);
        SDL_FreeSurface(theirs);
    }
}

TEST(PngReader, GivesNothingForWhatIsNoWholePng) {
    TempContent content;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, 0x80402010);
    const std::string whole = content.file("whole.png");
    IMG_SavePNG(s, whole.c_str());
    IMG_SaveJPG(s, content.file("photo.jpg").c_str(), 90);
    SDL_FreeSurface(s);
    // The finished file is read back as bytes so that its first half can be written out as a PNG
    // that starts correctly and then breaks off.
    std::ifstream in(whole, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    content.write("cut.png", bytes.substr(0, bytes.size() / 2));
    content.write("text.png", "not a picture");

    // "absent.png" is never written, so it stands for a missing file; "photo.jpg" is a valid
    // picture of the wrong kind.
    for (const char* name : {"cut.png", "text.png", "photo.jpg", "absent.png"})
        EXPECT_EQ(nullptr, eng::readPng(content.file(name))) << name;
    // The uncut file must load, which shows that the refusals above come from the damage and not
    // from a reader that refuses this picture anyway.
    SDL_Surface* ok = eng::readPng(whole);
    ASSERT_NE(nullptr, ok);
    SDL_FreeSurface(ok);
}

}  // namespace
