#include <SDL_ttf.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "RenderFixture.h"
#include "text/Font.h"
#include "text/Label.h"
#include "text/LabelAtlas.h"
#include "text/TextLayout.h"

using namespace media_test;
using eng::TextLayout;

namespace {
// Every code point is 10 wide.
int tenEach(const std::string& s) {
    // Counts code points and not bytes: "今天" measures 20 although it takes six bytes in UTF-8.
    return static_cast<int>(TextLayout::length(s)) * 10;
}
}  // namespace

TEST(TextLayout, BreaksAtWordsBetweenChineseCharactersAndAtNewlines) {
    struct Case {
        const char* text;
        // In the units of tenEach. A line may fill the width exactly: "hello brave" is 11 code
        // points and fits 110. A width of 0 turns wrapping off.
        int width;
        // The space at a break belongs to neither line. An empty line between two newlines is
        // kept, and empty text still gives one empty line.
        std::vector<std::string> lines;
    } cases[] = {
        {"hello brave new world", 110, {"hello brave", "new world"}},
        {"今天天气很好我们去公园", 40, {"今天天气", "很好我们", "去公园"}},
        {"你好，世界", 20, {"你", "好，", "世界"}},  // the comma stays with the character before it
        {"他说：「走吧。」", 40, {"他说：", "「走", "吧。」"}},  // the opening quote goes with what follows
        {"书名《春》好", 30, {"书名", "《春》", "好"}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},  // a word longer than the line is cut
        {"一\n\n二", 100, {"一", "", "二"}},
        {"mix 中文 words", 50, {"mix 中", "文", "words"}},
        {"no box here at all", 0, {"no box here at all"}},
        {"", 50, {""}},
    };
    // In the third case "你好" would fill 20 exactly, but the comma would then start the next line,
    // so 好 moves down with it and 你 stays alone.
    for (const Case& c : cases) EXPECT_EQ(c.lines, TextLayout::wrap(c.text, c.width, tenEach)) << c.text;
}

// The kept-together words are global to the layout: each test that sets them clears them again.
struct KeptWords {
    explicit KeptWords(const std::vector<std::string>& words) { TextLayout::setKeepTogether(words); }
    // Runs on each way out of the test, a failed ASSERT included, so the words cannot change the
    // breaks that a later test expects.
    ~KeptWords() { TextLayout::setKeepTogether({}); }
};

TEST(TextLayout, KeepsListedWordsOnOneLine) {
    // 一个 is the beginning of 一个月 and both are listed, so the cases can show which one is chosen
    // where both match.
    KeptWords kept({"原来", "一个月", "一个", "明白"});
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"我原来如此", 20, {"我", "原来", "如此"}},      // the word goes down whole
        {"过了一个月了", 30, {"过了", "一个月", "了"}},  // the longest listed word wins
        {"过了一个人", 20, {"过了", "一个", "人"}},      // its shorter word where the longer is absent
        {"原来。好", 30, {"原来。", "好"}},              // closing punctuation stays with the word
        {"他「原来」", 40, {"他", "「原来」"}},          // opening punctuation goes down with it
        {"来原来", 20, {"来", "原来"}},                  // found from the left
        {"一个月", 20, {"一个", "月"}},                  // a word wider than the line is cut
        {"我明白了", 30, {"我明白", "了"}},              // a word that fits stays put
    };
    // Trace of the first case: 20 holds two characters, which would cut after 我原 and split 原来. The
    // break moves back before the word, giving 我, 原来 and 如此.
    for (const Case& c : cases) EXPECT_EQ(c.lines, TextLayout::wrap(c.text, c.width, tenEach)) << c.text;

    const std::string text = "我原来一个月";
    // Positions are byte offsets. Each of these characters takes three bytes, so yuan is 3, the
    // start of 原来, and lai is 6, between its two characters.
    const size_t yuan = std::string("我").size(), lai = std::string("我原").size();
    EXPECT_FALSE(TextLayout::splitsWord(text, yuan));
    EXPECT_TRUE(TextLayout::splitsWord(text, lai));
    // Offset 12 falls after the first character of 一个月, and the answer is the whole word being
    // cut. The end of the text cuts nothing and gives an empty string.
    EXPECT_EQ("一个月", TextLayout::wordSplitAt(text, std::string("我原来一").size()));
    EXPECT_EQ("", TextLayout::wordSplitAt(text, text.size()));
}

TEST(TextLayout, ALastLineOfOneOrTwoCharactersTakesSomeFromTheLineBefore) {
    KeptWords kept({"座位"});
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"今天我们一起去公园玩了。", 100, {"今天我们一起去公", "园玩了。"}},  // not "了。" alone
        {"一二三四五六七八九十甲", 50, {"一二三四", "五六七八", "九十甲"}},   // every line gives one
        {"一二三四", 30, {"一二", "三四"}},  // three would take a line more: two is the most it gets
        {"请大家回到自己的座位", 90, {"请大家回到自己", "的座位"}},     // a kept word moves whole
        {"一二三四五六七八九\n好", 100, {"一二三四五六七八九", "好"}},  // a paragraph of its own
        {"一二三四五六七\n八九十甲乙丙丁戊己庚辛", 100, {"一二三四五六七", "八九十甲乙丙丁戊", "己庚辛"}},
        {"hello brave new world", 110, {"hello brave", "new world"}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.lines, TextLayout::wrap(c.text, c.width, tenEach)) << c.text;
}

TEST(TextLayout, WrapsBetweenAnyCharactersWithNoKeptWords) {
    KeptWords kept({});
    // The same text with 原来 listed would break before 原. Without the list the line is simply
    // filled to two characters.
    EXPECT_EQ((std::vector<std::string>{"我原", "来"}), TextLayout::wrap("我原来", 20, tenEach));
    EXPECT_FALSE(TextLayout::splitsWord("原来", std::string("原").size()));
}

TEST(TextLayout, TellsLinesThatBreakTheLineRules) {
    // The flag is true for a line that starts with closing punctuation or ends with an opening
    // mark. A quote that opens and closes within the line is fine, and so is an empty line.
    const std::pair<const char*, bool> cases[] = {
        {"。原来如此", true}, {"，然后", true}, {"……好吧", true},  {"」他说", true},      {"）", true},
        {"他说「", true},     {"看（", true},   {"他说：", false}, {"「走吧。」", false}, {"", false},
    };
    for (const auto& [line, breaks] : cases) EXPECT_EQ(breaks, TextLayout::breaksLineRules(line)) << line;
}

TEST(TextLayout, CountsCodePointsAndSurvivesBrokenUtf8) {
    EXPECT_EQ(5u, TextLayout::length("ab中文c"));
    EXPECT_EQ("ab中", TextLayout::prefix("ab中文c", 3));
    EXPECT_EQ("ab中文", TextLayout::dropLast("ab中文c"));
    EXPECT_EQ("ab", TextLayout::dropLast("ab中"));
    std::string broken = "a\xE4\xB8";  // a truncated three-byte sequence
    // Each byte of the cut sequence counts as one code point: one for the letter and two for the
    // stray bytes.
    EXPECT_EQ(3u, TextLayout::length(broken));
    std::string joined;
    for (const std::string& line : TextLayout::wrap(broken + " x", 20, tenEach)) joined += line;
    // Wrapping may drop the space at a break but no other byte, even where the bytes are not valid
    // UTF-8.
    EXPECT_EQ(broken + "x", joined);
}

TEST(Font, EveryNameResolvesToAFontThatCoversChinese) {
    for (const char* name : {"Helvetica", "Helvetica-Bold", "MarkerFelt-Thin", "Arial", "Whatever"}) {
        TTF_Font* font = eng::FontCache::instance().font(name, 24);
        // An ASSERT, because the next checks hand the font to SDL_ttf, which needs a real one.
        ASSERT_NE(nullptr, font) << name;
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, 0x4E2D)) << name;
        // Boldness may come from the resolved entry's synthetic flag or from the style of the
        // opened font. Either one counts, and neither may be set for a name that is not bold.
        bool bold = eng::FontCache::instance().resolve(name).syntheticBold ||
                    (TTF_GetFontStyle(font) & TTF_STYLE_BOLD);
        EXPECT_EQ(eng::FontCache::isBoldName(name), bold) << name;
    }
}

TEST_F(RenderTest, LabelInABoxWrapsChineseTextInsideTheBox) {
    const std::string text = "春天来了，花园里的花都开了，小女孩每天都去看它们。";
    eng::Label* label =
        eng::Label::create(text, "Helvetica-Bold", 24, eng::Size(200, 0), eng::TextHAlignment::Center);
    ASSERT_GT(label->lines().size(), 2u);
    EXPECT_EQ(200, label->getContentSize().width);
    label->setAnchorPoint(eng::Vec2(0, 0));
    label->setPosition(100, 300);
    scene->addChild(label);
    step(0);
    Frame f = frame();
    int inside = 0, outside = 0;
    for (int y = 250; y < 500; ++y)
        for (int x = 50; x < 350; ++x) {
            bool lit = f.at(x, y).r > 100;
            bool inBox = x >= 100 && x < 300 && y >= 300 && y < 300 + label->getContentSize().height;
            (inBox ? inside : outside) += lit;
        }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(0, outside);
    // Text is drawn again only when it changes, once after any number of setters, when it is next
    // drawn; the size follows each setter at once. The colour is a tint.
    int renders = label->renderCount();
    label->setString(text);
    label->setColor(eng::Color3B(255, 0, 0));
    step(0);
    EXPECT_EQ(renders, label->renderCount());
    label->setString("短");
    label->setFontSize(30);
    label->setDimensions(eng::Size(120, 0));
    EXPECT_EQ(120, label->getContentSize().width);
    EXPECT_EQ(renders, label->renderCount());
    step(0);
    EXPECT_EQ(renders + 1, label->renderCount());
    EXPECT_EQ("短", label->displayedText());
    EXPECT_EQ(120, label->getTexture()->pixelsWide());
    // One never shown is never drawn, until its picture is asked for.
    eng::Label* hidden =
        eng::Label::create(text, "Helvetica", 24, eng::Size(200, 0), eng::TextHAlignment::Left);
    EXPECT_EQ(0, hidden->renderCount());
    EXPECT_GT(hidden->getContentSize().height, 0);
    EXPECT_NE(nullptr, hidden->getTexture());
    EXPECT_EQ(1, hidden->renderCount());
}

TEST_F(RenderTest, VerticalAlignmentPlacesTheTextInTheBox) {
    struct Case {
        eng::TextVAlignment align;
        float expectLitAt;  // a row inside the text's band
    } cases[] = {{eng::TextVAlignment::Top, 185},
                 {eng::TextVAlignment::Center, 100},
                 {eng::TextVAlignment::Bottom, 15}};
    for (const Case& c : cases) {
        scene->removeAllChildren();
        eng::Label* label = eng::Label::create("中中中中", "Helvetica", 24, eng::Size(200, 200),
                                               eng::TextHAlignment::Left, c.align);
        label->setAnchorPoint(eng::Vec2(0, 0));
        scene->addChild(label);
        step(0);
        Frame f = frame();
        auto litRow = [&](float y) {
            for (int x = 0; x < 200; ++x)
                if (f.at(x, y).r > 100) return true;
            return false;
        };
        bool anyNear = false;
        // Glyphs do not fill their line evenly, so a lit pixel in any row within 8 of the expected
        // one will do.
        for (int dy = -8; dy <= 8; ++dy) anyNear = anyNear || litRow(c.expectLitAt + dy);
        EXPECT_TRUE(anyNear) << static_cast<int>(c.align);
        for (float y : {185.0f, 100.0f, 15.0f}) {
            // The three rows are 85 apart, so this leaves out just the expected row and requires
            // the other two to be dark.
            if (std::abs(y - c.expectLitAt) > 50) {
                EXPECT_FALSE(litRow(y)) << static_cast<int>(c.align) << " " << y;
            }
        }
    }
}

TEST_F(RenderTest, DigitLabelDrawsGlyphCellsFromTheStrip) {
    // Ten glyphs of 4 x 6 in a row; glyph k is grey level 20 * (k + 1).
    picture("digits.png", 40, 6, [](int x, int) {
        uint8_t v = static_cast<uint8_t>(20 * (x / 4 + 1));
        return Rgba{v, v, v, 255};
    });
    // The last argument is the character of the first cell, so '9' is taken from cell 9, whose
    // grey is 20 * 10 = 200.
    eng::LabelAtlas* label = eng::LabelAtlas::create("907", "digits.png", 4, 6, '0');
    EXPECT_EQ(eng::Size(12, 6), label->getContentSize());
    label->setAnchorPoint(eng::Vec2(1, 0.5f));  // right-middle, as money labels are
    label->setPosition(100, 100);
    scene->addChild(label);
    step(0);
    Frame f = frame();
    // Three cells of 4 ending at x 100 start at 88, 92 and 96, so each sample lies inside one
    // glyph and 101 lies just past the label.
    EXPECT_EQ(200, f.at(90, 100).r);  // '9'
    EXPECT_EQ(20, f.at(94, 100).r);   // '0'
    EXPECT_EQ(160, f.at(98, 100).r);  // '7'
    EXPECT_EQ(0, f.at(101, 100).r);
    label->setString("1");
    EXPECT_EQ(eng::Size(4, 6), label->getContentSize());
}

TEST_F(RenderTest, LabelsAreDrawnAtTheWindowsPixelDensityAtTheSameSize) {
    const std::string text = "一二三四五六七八九十 ten words of text";
    eng::Label* normal =
        eng::Label::create(text, "Helvetica", 24, eng::Size(150, 0), eng::TextHAlignment::Left);
    eng::Director::instance().setFrameSize(1280, 1920);  // two window pixels a design unit
    eng::Label* sharp =
        eng::Label::create(text, "Helvetica", 24, eng::Size(150, 0), eng::TextHAlignment::Left);
    // Put back before the checks: the second label keeps the doubled texture it was created with,
    // although the window is small again.
    eng::Director::instance().setFrameSize(640, 960);
    EXPECT_EQ(normal->getTexture()->pixelsWide() * 2, sharp->getTexture()->pixelsWide());
    EXPECT_FLOAT_EQ(150, sharp->getContentSize().width);
    // The height comes from the text and gets a slack of 2, while the width is fixed by the box
    // and must be 150.
    EXPECT_NEAR(normal->getContentSize().height, sharp->getContentSize().height, 2);
    EXPECT_EQ(normal->lines().size(), sharp->lines().size());
}

// A font file is read once: a size opened after the file on disk was emptied still draws, from the copy
// read with the first size.
TEST(Font, EverySizeOfAFileOpensFromTheCopyReadWithTheFirst) {
    eng::FontCache& fonts = eng::FontCache::instance();
    const std::string system = fonts.resolve("Helvetica").path;
    ASSERT_FALSE(system.empty());
    char dir[] = "/tmp/sprout-font-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(dir));
    const std::string shipped = std::string(dir) + "/shipped.ttc";
    {
        std::ifstream in(system, std::ios::binary);
        std::ofstream out(shipped, std::ios::binary);
        out << in.rdbuf();
    }
    TTF_Font* small = fonts.font(shipped, 13);
    ASSERT_NE(nullptr, small);
    std::ofstream(shipped, std::ios::binary | std::ios::trunc).close();
    TTF_Font* large = fonts.font(shipped, 31);
    ASSERT_NE(nullptr, large);
    EXPECT_TRUE(TTF_GlyphIsProvided32(large, 0x4E2D));
    EXPECT_GT(eng::textWidth(large, "中文"), eng::textWidth(small, "中文"));
    fonts.clear();
    std::remove(shipped.c_str());
    rmdir(dir);
}

// Measured widths and wrapped lines come back the same from the cache as measured afresh.
TEST(Font, CachedWidthsAndLinesAreTheMeasuredOnes) {
    eng::FontCache& fonts = eng::FontCache::instance();
    TTF_Font* font = fonts.font("Helvetica", 22);
    ASSERT_NE(nullptr, font);
    const std::string text = "春天来了，花园里的花都开了，小女孩每天都去看它们。";
    auto measured = [font](const std::string& s) { return eng::textWidth(font, s); };
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(eng::textWidth(font, text), fonts.width(font, text)) << pass;
        for (int width : {0, 90, 200})
            EXPECT_EQ(TextLayout::wrap(text, width, measured), fonts.wrapped(font, text, width)) << width;
    }
}
