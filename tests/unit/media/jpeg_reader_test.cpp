// The JPG reader against SDL_image: the same pixels, kept at 3 bytes a pixel (a picture made of them
// reads and hands the renderer the same RGBA), and no picture (so the caller falls back) for what is
// not a whole JPG.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "MediaTestSupport.h"
#include "base/Ref.h"
#include "render/JpegReader.h"
#include "render/Texture.h"

namespace {

using media_test::TempContent;

// Returns the picture as tightly packed RGBA pixels, so surfaces of different formats and row
// lengths compare equal when their colours do. The caller keeps its surface; just the converted
// copy is freed here.
std::vector<Uint32> rgbaPixels(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    std::vector<Uint32> out;
    for (int y = 0; y < rgba->h; ++y) {
        // The pitch counts bytes and may include padding, so the row is found in bytes before the
        // cast, and w pixels are copied, not a whole pitch.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch);
        out.insert(out.end(), row, row + rgba->w);
    }
    SDL_FreeSurface(rgba);
    return out;
}

TEST(JpegReader, GivesSdlImagesPixelsOrNothing) {
    TempContent content;
    // Colour that changes in every direction, at sizes that are and are not whole 16-pixel blocks.
    for (const auto& size : {std::pair<int, int>{48, 32}, std::pair<int, int>{37, 23}}) {
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, size.first, size.second, 32, SDL_PIXELFORMAT_RGBA32);
        // With x up to 47 and y up to 31, x * 5 reaches 235 and y * 7 reaches 217, so both fit a
        // byte. x * y can reach 1457, so it is wrapped by the mask.
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                    SDL_MapRGBA(s->format, static_cast<Uint8>(x * 5), static_cast<Uint8>(y * 7),
                                static_cast<Uint8>((x * y) & 0xff), 255);
        const std::string path = content.file("p" + std::to_string(size.first) + ".jpg");
        ASSERT_EQ(0, IMG_SaveJPG(s, path.c_str(), 90));
        SDL_FreeSurface(s);

        SDL_Surface* ours = eng::readJpeg(path);
        SDL_Surface* theirs = IMG_Load(path.c_str());
        ASSERT_NE(nullptr, theirs);
        if (!ours) GTEST_SKIP() << "built without libjpeg";
        EXPECT_EQ(SDL_PIXELFORMAT_RGB24, ours->format->format);
        // Kept as the reference for the rest of the round, after SDL_image's surface is gone.
        const std::vector<Uint32> expected = rgbaPixels(theirs);
        EXPECT_EQ(expected, rgbaPixels(ours)) << path;
        SDL_FreeSurface(theirs);

        // `ours` is handed over here: the test neither frees nor touches it afterwards.
        eng::Ptr<eng::Texture> picture(eng::Texture::createWithSurface(ours));
        ASSERT_TRUE(picture);
        EXPECT_EQ(3, picture->bytesPerPixel());
        // Row padding must not count: at 37 x 23 the size is 37 * 23 * 3 = 2553 bytes.
        EXPECT_EQ(static_cast<size_t>(size.first * size.second * 3), picture->bytes());
        EXPECT_TRUE(picture->isOpaque());
        EXPECT_FALSE(picture->isInvisible());
        SDL_Surface* copy = picture->rgbaCopy();
        ASSERT_NE(nullptr, copy);
        EXPECT_EQ(expected, rgbaPixels(copy)) << path;
        SDL_FreeSurface(copy);
        // The first pixel, the last one, and one inside the picture on row 3.
        for (const auto& at :
             {std::pair<int, int>{0, 0}, {size.first - 1, size.second - 1}, {size.first / 2, 3}}) {
            const eng::Color4B c = picture->pixelAt(at.first, at.second);
            // RGBA32 is a byte order, so bytes 0, 1 and 2 are red, green and blue on any machine.
            const auto* p = reinterpret_cast<const Uint8*>(
                &expected[static_cast<size_t>(at.second * size.first + at.first)]);
            EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], 255}), (std::vector<int>{c.r, c.g, c.b, c.a}))
                << path;
        }
        // The rectangle spans x -4 to 96 and y 2 to 7. Cut to an opaque picture it starts at 0 and
        // is as wide as the picture, while its rows stay as asked.
        const eng::Rect bounds = picture->opaqueBounds(eng::Rect(-4, 2, 100, 5));
        EXPECT_EQ(
            (std::vector<float>{0, 2, static_cast<float>(size.first), 5}),
            (std::vector<float>{bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height}));

        std::ifstream in(path, std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A third of the file still starts like a JPG but ends early, so a reader that checks just
        // the start would accept it.
        content.write("cut.jpg", bytes.substr(0, bytes.size() / 3));
    }
    content.write("text.jpg", "not a picture at all");
    for (const char* name : {"cut.jpg", "text.jpg", "absent.jpg"})
        EXPECT_EQ(nullptr, eng::readJpeg(content.file(name))) << name;
}

}  // namespace
