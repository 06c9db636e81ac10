// Screenshots against references: the half-size reduction and the tolerance rule.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "content/ContentTestSupport.h"
#include "driver/ScreenCompare.h"

namespace {

// Builds an opaque grey picture by calling grey for each pixel. The caller owns the surface and
// frees it.
SDL_Surface* filled(int w, int h, const std::function<uint8_t(int x, int y)>& grey) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are pitch bytes apart, which may be more than w * 4, so the address is worked
            // out from pitch. RGBA32 means the bytes lie as R, G, B, A on any byte order.
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = p[1] = p[2] = grey(x, y);
            p[3] = 255;
        }
    return s;
}

// Reads the first byte of a four-byte pixel, so the surface must be in RGBA32. One channel is
// enough because the test pictures are grey.
uint8_t red(const SDL_Surface* s, int x, int y) {
    return static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4];
}

}  // namespace

TEST(ScreenCompare, HalvingAveragesEachTwoByTwoBlock) {
    // The largest value is 4 * 40 + 3 * 10 = 190, so the cast to a byte cuts nothing off.
    SDL_Surface* full = filled(5, 4, [](int x, int y) { return static_cast<uint8_t>(x * 40 + y * 10); });
    SDL_Surface* half = screen_compare::halve(full);
    ASSERT_TRUE(half);
    EXPECT_EQ(2, half->w);  // the odd column is dropped
    EXPECT_EQ(2, half->h);
    EXPECT_EQ(25, red(half, 0, 0));   // (0 + 40 + 10 + 50) / 4
    EXPECT_EQ(105, red(half, 1, 0));  // (80 + 120 + 90 + 130) / 4
    // (100 + 140 + 110 + 150) / 4
    EXPECT_EQ(125, red(half, 1, 1));
    SDL_FreeSurface(half);
    SDL_FreeSurface(full);
}

TEST(ScreenCompare, SmallDifferencesPassAndAChangedPartFails) {
    // The pictures have 200 * 100 = 20000 pixels, so two may differ: the case with two passes and
    // the patch of nine fails.
    const screen_compare::Rules rules;  // 16 levels, one pixel in ten thousand
    // The values stay below 200, so adding 16 gives at most 215 and does not wrap round to a dark
    // pixel.
    auto base = [](int x, int y) { return static_cast<uint8_t>((x + y) % 200); };
    struct Case {
        const char* what;
        std::function<uint8_t(int x, int y)> actual;
        int w, h;
        bool matches;
        long differing;
    } cases[] = {
        {"identical", base, 200, 100, true, 0},
        {"every pixel a little off", [&](int x, int y) { return static_cast<uint8_t>(base(x, y) + 16); }, 200,
         100, true, 0},
        {"two pixels far off", [&](int x, int y) { return x == 5 && y < 2 ? uint8_t(255) : base(x, y); }, 200,
         100, true, 2},
        {"a patch of three by three",
         [&](int x, int y) { return x >= 10 && x < 13 && y >= 20 && y < 23 ? uint8_t(250) : base(x, y); },
         200, 100, false, 9},
        {"another size", base, 200, 101, false, 0},
    };
    SDL_Surface* expected = filled(200, 100, base);
    for (const Case& c : cases) {
        SDL_Surface* actual = filled(c.w, c.h, c.actual);
        SDL_Surface* diff = nullptr;
        screen_compare::Outcome o = screen_compare::compare(expected, actual, rules, &diff);
        EXPECT_EQ(c.matches, o.matches(rules)) << c.what;
        EXPECT_EQ(c.differing, o.differing) << c.what;
        // A diff picture is expected only for equal sizes, and the caller has to free it.
        if (o.sameSize) {
            ASSERT_TRUE(diff) << c.what;
            SDL_FreeSurface(diff);
        }
        // Picks out the patch case. The bounds include the last differing pixel: x from 10 to 12,
        // y from 20 to 22.
        if (c.differing == 9) {
            EXPECT_EQ(10, o.left);
            EXPECT_EQ(12, o.right);
            EXPECT_EQ(20, o.top);
            EXPECT_EQ(22, o.bottom);
        }
        SDL_FreeSurface(actual);
    }
    SDL_FreeSurface(expected);
}

// A refreshed reference replaces the old one whole; a write that fails leaves the old one as it was, and
// no part file behind either way.
TEST(ScreenCompare, AReferenceIsReplacedWholeOrNotAtAll) {
    content_test::TempDir dir;
    const std::string ref = dir.file("ref.png").string();
    SDL_Surface* first = filled(8, 6, [](int, int) { return uint8_t(40); });
    SDL_Surface* second = filled(8, 6, [](int, int) { return uint8_t(200); });
    // Reads the file from disk at each call, so it shows what was really written. -1 stands for an
    // unreadable file and cannot be a grey value. The conversion is needed because a loaded PNG
    // may have another pixel layout than red() expects.
    auto shade = [&]() {
        SDL_Surface* loaded = IMG_Load(ref.c_str());
        if (!loaded) return -1;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        const int value = red(rgba, 3, 3);
        SDL_FreeSurface(rgba);
        return value;
    };

    ASSERT_TRUE(screen_compare::saveReference(first, ref));
    EXPECT_EQ(40, shade());
    ASSERT_TRUE(screen_compare::saveReference(second, ref));
    EXPECT_EQ(200, shade());
    EXPECT_FALSE(dir.exists("ref.png.part"));

    // The part file cannot be made (a directory holds its name): the reference stays.
    std::filesystem::create_directory(dir.file("ref.png.part"));
    EXPECT_FALSE(screen_compare::saveReference(first, ref));
    EXPECT_EQ(200, shade());
    // The blocking directory goes, so the next failure can come only from the missing folder.
    std::filesystem::remove(dir.file("ref.png.part"));
    // Nowhere to write: nothing is left behind.
    EXPECT_FALSE(screen_compare::saveReference(first, dir.file("none/ref.png").string()));
    // The missing folder is not created on the way.
    EXPECT_FALSE(dir.exists("none"));

    SDL_FreeSurface(first);
    SDL_FreeSurface(second);
}
