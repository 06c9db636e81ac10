/*
 * Small source trees are written into throw-away directories, the content builder or one of its
 * stages runs on them, and the results are checked through the same readers the game uses:
 * CSVParse for tables, PlistValue for plists and SpriteFrameCache for sheets. The ContentBuild
 * tests run the whole builder; the TablePack, SvgRender and SheetPacker tests call a stage
 * directly, so a failure there points at that stage. What carries over between runs of the builder
 * is the directory itself, since a new ContentBuild is made for each run.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ContentTestSupport.h"
#include "assets/ContentBuild.h"
#include "assets/SheetPacker.h"
#include "assets/SvgRender.h"
#include "assets/TablePack.h"
#include "data/CSVParse.h"
#include "data/DataCipher.h"
#include "media/RenderFixture.h"
#include "platform/Plist.h"

using content_test::svg;
using content_test::TempDir;

namespace {

// Sources go under src/ and results under pack/, so the tests' paths start with these two names.
// The key has to be the one the tests later hand to CSVParse, or a packed table would not read
// back.
assets::BuildOptions options(const TempDir& dir) {
    assets::BuildOptions o;
    o.source = dir.file("src");
    o.output = dir.file("pack");
    o.key = DataCipher::defaultKey();
    o.quiet = true;
    return o;
}

// Returns the number of failures and, if asked, stores how many outputs were made. The builder
// object lives for one call, so a second call has to judge what is fresh from the files and not
// from memory.
int build(const TempDir& dir, int* built = nullptr) {
    assets::ContentBuild b(options(dir));
    const int failures = b.run();
    if (built) *built = b.built();
    return failures;
}

}  // namespace

// Rows may end in LF, CR LF or a lone CR and come out with CR LF; rows of nothing but white space
// vanish, and a last row without an end gains one. Empty cells are kept: "a,,b," becomes "a,,b,"
// plus CR LF.
TEST(TablePack, NormalisesLineEnds) {
    struct Case {
        const char* name;
        std::string in, out;
    } cases[] = {
        {"LF", "a,b\nc,d\n", "a,b\r\nc,d\r\n"},
        {"CR LF kept", "a,b\r\nc,d\r\n", "a,b\r\nc,d\r\n"},
        {"lone CR", "a,b\rc,d", "a,b\r\nc,d\r\n"},
        {"byte-order mark dropped", "\xEF\xBB\xBFid,x\n", "id,x\r\n"},
        {"blank lines dropped", "a\n\n  \r\nb\n", "a\r\nb\r\n"},
        {"no final line end", "a,,b,", "a,,b,\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.out, assets::normaliseCsv(c.in)) << c.name;
}

TEST(TablePack, PartsFollowTheMainRowsAndTheGameReadsThem) {
    // The first part ends its row and the second does not. The join has to close each row itself,
    // or rows of neighbouring parts would run together.
    const std::string joined = assets::joinTableParts("free\nid,coins\n1,5\n", {"2,7\n", "3,9"});
    EXPECT_EQ("free\r\nid,coins\r\n1,5\r\n2,7\r\n3,9\r\n", joined);

    CSVParse parse;
    parse.setKey(DataCipher::defaultKey());
    ASSERT_TRUE(parse.openText(assets::packTable(joined, DataCipher::defaultKey()), "reward.csv"));
    ASSERT_EQ(5u, parse.lines.size());
    EXPECT_EQ("free", parse.lines[0]);
    // A later row keeps the LF of the CR LF before it, while the first row has none. Code that
    // compares the text of whole rows has to allow for this.
    EXPECT_EQ("\n3,9", parse.lines[4]);
}

// One long sequence on one directory: each step starts from the pack the step before left behind,
// so the steps cannot be reordered or dropped without changing the counts expected after them.
TEST(ContentBuild, BuildsEveryKindAndSkipsWhatIsFresh) {
    TempDir dir;
    dir.write("src/art/ui/btn.png.svg", svg(40, 20));
    dir.write("src/art/bg_1.jpg.svg", svg(64, 32));
    dir.write("src/tables/reward.csv", "x\nid,coins\n1,5\n");
    dir.write("src/tables/reward.d/story.csv", "30001,7\n");
    dir.write("src/events/2.csv", "1,say,0,,aside,你好\n2,fin\n");
    dir.write("src/plists/A.plist",
              "<plist version=\"1.0\"><dict><key>a</key><string>b</string></dict></plist>");
    dir.write("src/sheets/S_default.txt", "# the buttons\nbtn*.png\n");
    dir.write("src/audio/music_31.txt", "tempo 240\nvoice c pluck 0.5\nc: E6/0.25\n");

    int built = 0;
    ASSERT_EQ(0, build(dir, &built));
    // Eight files come from seven builds: two pictures, the reward table, the event, the plist,
    // the sheet and the tune. The sheet writes both a plist and a png, and reward.d/story.csv adds
    // a row to reward.csv rather than an output of its own.
    EXPECT_EQ(7, built);  // a sheet counts once
    for (const char* out : {"btn.png", "bg_1.jpg", "reward.csv", "2.csv", "A.plist", "S_default.plist",
                            "S_default.png", "music_31.mp3"})
        EXPECT_TRUE(dir.exists("pack/" + std::string(out))) << out;
    CSVParse parse;
    parse.setKey(DataCipher::defaultKey());
    ASSERT_TRUE(parse.openText(dir.read("pack/reward.csv"), "reward.csv"));
    EXPECT_EQ(4u, parse.lines.size());  // the part's row follows the main file's

    ASSERT_EQ(0, build(dir, &built));
    EXPECT_EQ(0, built) << "an unchanged pack is not rebuilt";
    {
        // Sources and time stamps are untouched here; the builder's version alone differs, and
        // that makes all seven outputs stale.
        assets::BuildOptions o = options(dir);
        o.version = "another builder";
        assets::ContentBuild b(o);
        ASSERT_EQ(0, b.run());
        EXPECT_EQ(7, b.built()) << "another builder's pack is rebuilt whole";
    }
    ASSERT_EQ(0, build(dir, &built));
    EXPECT_EQ(7, built) << "and so is it when the first builder comes back";
    // A further run shows that the rebuild also recorded the first builder's version; otherwise
    // the pack would be rebuilt on every run.
    ASSERT_EQ(0, build(dir, &built));
    EXPECT_EQ(0, built);

    // A newer source rebuilds its own output; a part's change rebuilds its table.
    dir.age("pack/2.csv", -10);
    // Moving an output ten seconds back makes its sources newer at once, with no wait for the
    // clock to tick. Two builds are expected, 2.csv and reward.csv; the other outputs keep their
    // stamps.
    dir.age("pack/reward.csv", -10);
    ASSERT_EQ(0, build(dir, &built));
    EXPECT_EQ(2, built);

    // A frame's change repacks its sheet; a deleted source's output leaves the pack.
    dir.write("src/art/ui/btn2.png.svg", svg(30, 30));
    // btn2.png matches the list's pattern btn*.png, so the sheet has to take it in although the
    // list itself did not change. The removed event leaves pack/2.csv with no source.
    std::filesystem::remove(dir.file("src/events/2.csv"));
    ASSERT_EQ(0, build(dir));
    EXPECT_FALSE(dir.exists("pack/2.csv"));
    const eng::PlistValue sheet = eng::PlistValue::parse(dir.read("pack/S_default.plist"));
    EXPECT_EQ((std::vector<std::string>{"btn.png", "btn2.png"}), sheet["frames"].keys());
}

// An output left behind by a failed source would look fresh to the next run, and the mistake would
// then go unreported. So each case checks both the failure count and that the file is absent.
TEST(ContentBuild, BadSourcesFailWithoutLeavingAFreshOutput) {
    struct Case {
        const char* name;
        std::string source, text, output;
    } cases[] = {
        {"broken plist", "plists/B.plist", "<plist><dict><key>a</key>", "B.plist"},
        {"not XML", "plists/C.plist", "a = b", "C.plist"},
        {"SVG without a size", "art/x.png.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "x.png"},
        {"SVG that does not parse", "art/y.png.svg", "<svg", "y.png"},
        {"score with a bad note", "audio/music_3.txt", "voice a sine\na: H4/1\n", "music_3.mp3"},
    };
    for (const auto& c : cases) {
        // A new directory for each case keeps the expected count at exactly one.
        TempDir dir;
        dir.write("src/" + c.source, c.text);
        EXPECT_EQ(1, build(dir)) << c.name;
        EXPECT_FALSE(dir.exists("pack/" + c.output)) << c.name;
    }
}

// An output's name has no directory in it, so art/a/logo.png.svg and gen/logo.png.svg both claim
// logo.png. The clash counts as one failure, not one for each source.
TEST(ContentBuild, TwoSourcesOfOnePictureAreAnError) {
    TempDir dir;
    dir.write("src/art/a/logo.png.svg", svg(10, 10));
    dir.write("gen/logo.png.svg", svg(12, 12));
    assets::BuildOptions o = options(dir);
    o.generated = {dir.file("gen")};
    assets::ContentBuild b(o);
    EXPECT_EQ(1, b.run());
}

// The directory and the final .svg are dropped, and what remains must itself end in a picture's
// extension. symbols.svg leaves just "symbols", so the answer is empty.
TEST(ContentBuild, PictureNames) {
    EXPECT_EQ("bg_1.jpg", assets::ContentBuild::pictureName("art/x/bg_1.jpg.svg"));
    EXPECT_EQ("a.png", assets::ContentBuild::pictureName("a.png.svg"));
    EXPECT_EQ("", assets::ContentBuild::pictureName("symbols.svg"));
}

TEST(SvgRender, JpgIsPaintedOverWhiteAtTheSvgSize) {
    TempDir dir;
    dir.write("t.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">"
              "<rect width=\"10\" height=\"10\" fill=\"#ff0000\"/></svg>");
    std::string error;
    ASSERT_TRUE(assets::renderSvgFile(dir.file("t.svg").string(), dir.file("t.jpg").string(), error))
        << error;
    SDL_Surface* pic = IMG_Load(dir.file("t.jpg").c_str());
    ASSERT_NE(nullptr, pic);
    // The decoder may deliver another pixel layout; after this conversion each pixel is four bytes
    // in the order red, green, blue, alpha, which the offsets below rely on.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(pic, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(20, rgb->w);
    EXPECT_EQ(10, rgb->h);
    // Row 5, column 15. Rows are stepped by pitch, as it may be larger than width times 4. Both
    // samples lie five pixels from the colour edge at x = 10, and the limits are loose because
    // JPEG is lossy.
    const uint8_t* right = static_cast<uint8_t*>(rgb->pixels) + 5 * rgb->pitch + 15 * 4;
    const uint8_t* left = static_cast<uint8_t*>(rgb->pixels) + 5 * rgb->pitch + 5 * 4;
    EXPECT_GT(right[0], 240);  // transparent became white
    EXPECT_GT(right[2], 240);
    EXPECT_GT(left[0], 220);  // red stayed red
    EXPECT_LT(left[2], 40);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(pic);
}

// Lines are taken in list order and a pattern's matches in name order, whatever the order of the
// available names. dh_1_2.png is named again after the pattern took it and is not repeated;
// dh_10_1.png does not match dh_1_*.png, as a 0 stands where the pattern has an underscore. Lines
// that find nothing are reported without stopping the rest.
TEST(SheetPacker, ListsExpandInNameOrderOnce) {
    std::vector<std::string> problems;
    const auto names =
        assets::expandSheetList("# frames\ndh_1_*.png\ndh_1_2.png\n\nbtn.png\nnone_*.png\nlost.png\n",
                                {"dh_1_2.png", "dh_1_1.png", "dh_10_1.png", "btn.png"}, problems);
    EXPECT_EQ((std::vector<std::string>{"dh_1_1.png", "dh_1_2.png", "btn.png"}), names);
    EXPECT_EQ((std::vector<std::string>{"no picture matches none_*.png", "no picture lost.png"}), problems);
}

// A sheet's patterns leave the second language's copies to the variant sheet, whose own patterns take
// only them; named frames are taken as named.
TEST(SheetPacker, PatternsKeepTheLanguagesApart) {
    const std::vector<std::string> available = {"sky.png",        "sky_ft.png",  "plant_1.png",
                                                "plant_1_ft.png", "plant_2.png", "plant_2_ft.png",
                                                "sign_ft.png"};
    const struct {
        const char* list;
        std::vector<std::string> names;
    } cases[] = {
        {"plant_*.png\n", {"plant_1.png", "plant_2.png"}},
        {"plant_*_ft.png\n", {"plant_1_ft.png", "plant_2_ft.png"}},
        {"*\n", {"plant_1.png", "plant_2.png", "sky.png"}},
        {"sky.png\nsky_ft.png\n", {"sky.png", "sky_ft.png"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        EXPECT_EQ(c.names, assets::expandSheetList(c.list, available, problems)) << c.list;
        EXPECT_TRUE(problems.empty()) << c.list;
    }
    std::vector<std::string> problems;
    // sign_ft.png fits this pattern by its letters but is a second-language copy, so it is passed
    // over. With no plain sign picture to take, the pattern counts as unmatched and is reported.
    EXPECT_TRUE(assets::expandSheetList("sign_*.png\n", available, problems).empty());
    EXPECT_EQ((std::vector<std::string>{"no picture matches sign_*.png"}), problems);
}

TEST(SheetPacker, FramesDoNotOverlapAndStayInside) {
    std::vector<assets::SheetFrame> sizes;
    const int dims[][2] = {{120, 60}, {40, 40}, {300, 20}, {16, 90}, {64, 64}, {64, 64}, {1, 1}, {200, 200}};
    for (size_t i = 0; i < std::size(dims); ++i)
        sizes.push_back({"f" + std::to_string(i), 0, 0, dims[i][0], dims[i][1]});
    // The second argument is the gap in pixels that the check below expects between frames.
    const assets::SheetLayout layout = assets::packFrames(sizes, 2);
    ASSERT_EQ(sizes.size(), layout.frames.size());
    for (size_t i = 0; i < layout.frames.size(); ++i) {
        const auto& a = layout.frames[i];
        EXPECT_EQ(sizes[i].name, a.name) << "frames keep the order they were given";
        EXPECT_LE(a.x + a.w, layout.width);
        EXPECT_LE(a.y + a.h, layout.height);
        for (size_t j = i + 1; j < layout.frames.size(); ++j) {
            const auto& b = layout.frames[j];
            // Two frames are apart if a gap of at least 2 separates them along either axis. For
            // example, a frame 40 wide at x = 0 needs its right-hand neighbour at x = 42 or
            // beyond, unless they are clear of each other vertically.
            const bool apart =
                a.x + a.w + 2 <= b.x || b.x + b.w + 2 <= a.x || a.y + a.h + 2 <= b.y || b.y + b.h + 2 <= a.y;
            EXPECT_TRUE(apart) << a.name << " and " << b.name;
        }
    }
}

// The sheets the builder writes are read by the engine's frame cache with the same rectangles.
using media_test::RenderTest;

TEST_F(RenderTest, PackedSheetsLoadInTheFrameCache) {
    // The sheet is written here, not into dir, because the frame cache is later given just the
    // bare name s.plist.
    media_test::TempContent content;
    TempDir dir;
    dir.write("a.svg", svg(30, 20, "#ff0000"));
    dir.write("b.svg", svg(10, 40, "#0000ff"));
    std::string error;
    ASSERT_TRUE(assets::renderSvgFile(dir.file("a.svg").string(), dir.file("a.png").string(), error));
    ASSERT_TRUE(assets::renderSvgFile(dir.file("b.svg").string(), dir.file("b.png").string(), error));
    ASSERT_TRUE(assets::buildSheet({dir.file("a.png").string(), dir.file("b.png").string()},
                                   content.file("s.png"), content.file("s.plist"), error))
        << error;
    std::ifstream in(content.file("s.plist"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const eng::PlistValue plist = eng::PlistValue::parse(text);
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("s.plist"));
    for (const char* name : {"a.png", "b.png"}) {
        int x, y, w, h;
        // The rectangle is stored as text such as {{0,0},{10,40}}. All four numbers must be read
        // before they are used, since a partial match would leave the rest unset.
        ASSERT_EQ(4, std::sscanf(plist["frames"][name]["frame"].asString().c_str(), "{{%d,%d},{%d,%d}}", &x,
                                 &y, &w, &h));
        ASSERT_TRUE(frames.hasSpriteFrame(name));
        EXPECT_EQ(eng::Rect(x, y, w, h), frames.spriteFrameByName(name)->getRect()) << name;
    }
    // b.png is 40 high and a.png 20, so b.png takes the corner although it was passed second.
    EXPECT_EQ(eng::Rect(0, 0, 10, 40), frames.spriteFrameByName("b.png")->getRect())
        << "the tallest goes first";
    // The cache is a shared instance, so these frames would otherwise still be there for later
    // tests.
    frames.removeSpriteFramesFromFile("s.plist");
}
