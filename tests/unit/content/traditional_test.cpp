// The Traditional Chinese variants of the content build: names, conversion, the sheet's "_ft" frames,
// hand-made variants kept, and variants of removed sources leaving the pack.
#include <gtest/gtest.h>

#include "assets/ContentBuild.h"
#include "assets/Traditional.h"
#include "content/ContentTestSupport.h"
#include "data/CSVParse.h"
#include "data/DataCipher.h"
#include "platform/Plist.h"

namespace {

using content_test::TempDir;

// The suffix goes in ahead of the first dot, not the last, so "task.png.svg" becomes
// "task_ft.png.svg" and its built picture is still named "task_ft.png". A name without a dot, such
// as README, takes it at the end.
TEST(TraditionalVariants, NamesTakeTheSuffixBeforeTheFirstDot) {
    const std::pair<const char*, const char*> cases[] = {
        {"task.png", "task_ft.png"},         {"task.png.svg", "task_ft.png.svg"},
        {"dh_1_*.png", "dh_1_*_ft.png"},     {"PcommentText_default.txt", "PcommentText_default_ft.txt"},
        {"ui/a.png.svg", "ui/a_ft.png.svg"}, {"README", "README_ft"},
    };
    for (const auto& [name, variant] : cases) EXPECT_EQ(assets::Traditional::variantName(name), variant);
    EXPECT_TRUE(assets::Traditional::isVariant("pop_sb_special_ft.png"));
    // "loft.png" ends in the letters "ft" but has no underscore before them, so a check on the
    // letters alone would take it for a variant.
    EXPECT_FALSE(assets::Traditional::isVariant("loft.png"));
}

// The class levels keep one wording (高級 as 初級 and 中級, not the converter's 高階), wherever the phrase
// falls in the text; the text around it is converted as before.
TEST(TraditionalVariants, TheGamesOwnPhrasesOverrideTheConverter) {
    assets::Traditional traditional;
    std::string error;
    // When the converter cannot be opened, the test is skipped with the reason instead of failing,
    // since no conversion can be checked then.
    if (!traditional.open(error)) GTEST_SKIP() << error;
    // The phrase stands at the end, at the start, after a list and twice in one string, so
    // replacing one occurrence or one position is not enough. Empty text stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"诗文课·高级", "詩文課·高級"},
        {"高级班的学生，果然不一样。", "高級班的學生，果然不一樣。"},
        {"初级、中级、高级", "初級、中級、高級"},
        {"进高级班以前，高级", "進高級班以前，高級"},
        {"这里是书馆", "這裡是書館"},
        {"", ""},
    };
    for (const auto& [simplified, expected] : cases) EXPECT_EQ(traditional.convert(simplified), expected);
}

TEST(TraditionalVariants, TheBuildMakesAConvertedVariantOfEveryLocalisedSource) {
    TempDir dir;
    const std::string text =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
        "<text x=\"0\" y=\"15\">关注我们</text></svg>";
    dir.write("src/art/ui/btn.png.svg", text);
    dir.write("src/art/ui/hand.png.svg", content_test::svg(8, 8));
    dir.write("src/art/ui/hand_ft.png.svg", content_test::svg(9, 9));  // drawn by hand: kept
    dir.write("src/tables/reward.csv", "x\nid,name\n1,头发\n");
    dir.write("src/events/2.csv", "1,say,0,,aside,这里是书馆，为你吃\n2,fin\n");
    dir.write("src/plists/RBS.plist",
              "<plist version=\"1.0\"><array><string>获得金币：</string></array></plist>");
    dir.write("src/sheets/S_default.txt", "# buttons\nbtn*.png\n");
    dir.write("src/events/3.csv", "1,say,0,,aside,“去哪儿？”卷子和早饭\n2,fin\n");
    // Each line is a word and its replacement. The words are matched after conversion, so the left
    // side is written in Traditional: 早饭 first becomes 早飯, and that is what the list turns into
    // 早餐.
    dir.write("src/traditional-tw.txt", "“ 「\n” 」\n哪兒 哪裡\n卷子 考卷\n早飯 早餐\n");

    assets::BuildOptions o;
    o.source = dir.file("src");
    o.output = dir.file("pack");
    o.key = DataCipher::defaultKey();
    o.quiet = true;
    o.traditional = dir.file("ft");
    {
        assets::ContentBuild build(o);
        ASSERT_EQ(0, build.run());
    }
    EXPECT_NE(dir.read("ft/art/btn_ft.png.svg").find("關注我們"), std::string::npos);
    EXPECT_TRUE(dir.exists("pack/btn_ft.png"));
    // Neither a converted copy of hand.png.svg nor a doubled "_ft_ft" one may be made, as the
    // source folder already holds the variant.
    EXPECT_FALSE(dir.exists("ft/art/hand_ft.png.svg"));
    EXPECT_FALSE(dir.exists("ft/art/hand_ft_ft.png.svg"));

    // The packed tables are enciphered, so the parser needs the key the build was given.
    CSVParse parse;
    parse.setKey(DataCipher::defaultKey());
    ASSERT_TRUE(parse.openText(dir.read("pack/2_ft.csv"), "2_ft.csv"));
    EXPECT_EQ(parse.lines[0], "1,say,0,,aside,這裡是書館，為你吃") << "Taiwan forms, not 裏 爲 喫";
    ASSERT_TRUE(parse.openText(dir.read("pack/3_ft.csv"), "3_ft.csv"));
    EXPECT_EQ(parse.lines[0], "1,say,0,,aside,「去哪裡？」考卷和早餐")
        << "the Taiwan words after the converter";
    ASSERT_TRUE(parse.openText(dir.read("pack/reward_ft.csv"), "reward_ft.csv"));
    EXPECT_NE(parse.lines[2].find("1,頭髮"), std::string::npos);
    EXPECT_EQ(eng::PlistValue::parse(dir.read("pack/RBS_ft.plist")).at(0).asString(), "獲得金幣：");
    const eng::PlistValue sheet = eng::PlistValue::parse(dir.read("pack/S_default_ft.plist"));
    // The whole key list is compared, so a plain btn.png left in the variant sheet fails as surely
    // as a missing btn_ft.png.
    EXPECT_EQ(sheet["frames"].keys(), std::vector<std::string>{"btn_ft.png"});

    // A removed source takes its variant out of the pack as well.
    std::filesystem::remove(dir.file("src/events/2.csv"));
    {
        assets::ContentBuild build(o);
        ASSERT_EQ(0, build.run());
    }
    // The second run uses the same folders, so both the packed table and the converted source from
    // the first run are there to be cleared.
    EXPECT_FALSE(dir.exists("pack/2_ft.csv"));
    EXPECT_FALSE(dir.exists("ft/events/2_ft.csv"));
}

}  // namespace
