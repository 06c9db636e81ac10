// The content tools' shared file and text helpers.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "common/Files.h"
#include "common/PhraseTable.h"
#include "common/SvgWriter.h"
#include "common/Text.h"

namespace fs = std::filesystem;

// The sign is judged after rounding: -0.004 at two decimals becomes 0 and loses its minus, while
// -0.006 becomes -0.01 and keeps it. 12.25 is exact in binary, so it is a true tie and goes to the
// even digit, 12.2. Large values stay in plain digits without an exponent.
TEST(ToolText, SvgNumbersAreShortAndNeverNegativeZero) {
    const struct {
        double v;
        int decimals;
        const char* text;
    } cases[] = {
        {0, 2, "0"},        {-0.004, 2, "0"},  {-0.006, 2, "-0.01"}, {12.5, 2, "12.5"},
        {12.25, 1, "12.2"}, {100, 2, "100"},   {-0.04, 1, "0"},      {3.0001, 2, "3"},
        {0.1, 1, "0.1"},    {-7.5, 1, "-7.5"}, {1e6, 1, "1000000"},  {0.125, 0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, tools::svgNumber(c.v, c.decimals)) << c.v << " " << c.decimals;
}

TEST(ToolText, TrimAndEscape) {
    EXPECT_EQ("a b", tools::trim(" \t a b\r\n"));
    EXPECT_EQ("", tools::trim(" \r\n\t"));
    // The ampersands of the new entities must not be escaped again, or "&lt;" would come out as
    // "&amp;lt;".
    EXPECT_EQ("&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;", tools::xmlEscape("<a href=\"x\">&</a>"));
    // Apostrophes and UTF-8 text pass through unchanged.
    EXPECT_EQ("春 'ok'", tools::xmlEscape("春 'ok'"));
}

TEST(ToolSvg, ElementsKeepTheirAttributeOrderAndEscapeValuesAndText) {
    // One decimal for num(), so -0.01 is written as 0. raw() adds its text as given, which is why
    // the caller supplies the leading space.
    const tools::SvgWriter svg(1);
    EXPECT_EQ("<rect x=\"0\" y=\"-2.5\" fill=\"#fff\" stroke=\"none\"/>", svg.element("rect")
                                                                              .num("x", -0.01)
                                                                              .num("y", -2.5)
                                                                              .attr("fill", "#fff")
                                                                              .raw(" stroke=\"none\"")
                                                                              .close());
    EXPECT_EQ("<text font-family=\"A &amp; &quot;B&quot;\">1 &lt; 2 &amp; 3</text>",
              svg.element("text").attr("font-family", "A & \"B\"").text("1 < 2 & 3"));
    // Markup put inside an element stays markup.
    EXPECT_EQ("<g transform=\"scale(2)\"><b/></g>",
              svg.element("g").attr("transform", "scale(2)").wrap("<b/>"));
}

TEST(ToolFiles, WriteIfChangedTellsWrittenUnchangedAndFailed) {
    // The process id keeps parallel runs apart; the removal clears what an earlier process with
    // the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("tool_files_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path file = dir / "deep" / "out.svg";

    // Neither dir nor "deep" exists yet, so this also checks that parent directories are made.
    EXPECT_EQ(tools::WriteResult::Written, tools::writeIfChanged(file, "one"));
    std::string text;
    ASSERT_TRUE(tools::readFile(file, text));
    EXPECT_EQ("one", text);
    EXPECT_EQ(tools::WriteResult::Unchanged, tools::writeIfChanged(file, "one"));
    EXPECT_EQ(tools::WriteResult::Written, tools::writeIfChanged(file, "two"));
    ASSERT_TRUE(tools::readFile(file, text));
    EXPECT_EQ("two", text);
    // No temporary file is left beside the output.
    int entries = 0;
    for (const auto& e : fs::directory_iterator(dir / "deep")) entries += e.is_regular_file();
    EXPECT_EQ(1, entries);

    // A directory that cannot be written: a failure, not "unchanged", and the old text stays.
    if (::geteuid() != 0) {
        ::chmod((dir / "deep").c_str(), 0555);
        // Mode 0555 allows listing but no new entries. Root ignores the mode, so the block is
        // skipped for it. Write permission is restored afterwards, which the final remove_all
        // needs to delete the file.
        EXPECT_EQ(tools::WriteResult::Failed, tools::writeIfChanged(file, "three"));
        ::chmod((dir / "deep").c_str(), 0755);
        ASSERT_TRUE(tools::readFile(file, text));
        EXPECT_EQ("two", text);
    }
    // A path under a plain file cannot be made at all.
    EXPECT_EQ(tools::WriteResult::Failed, tools::writeIfChanged(file / "below", "x"));
    fs::remove_all(dir);
}

// The longest entry starting at a place wins, a word kept as itself shields the shorter entries inside
// it, and the findings name what the table would still change and the banned words.
TEST(ToolPhraseTable, LongestMatchReplacesAndKeptWordsShield) {
    tools::PhraseTable table;
    std::string error;
    // The table's line forms: "from to" replaces, the same word twice keeps it, "!" bans a word,
    // "#" starts a comment, and blank lines are skipped.
    ASSERT_TRUE(
        table.parse("# quotes\n“ 「\n” 」\n\n像只 像隻\n像只是 像只是\n哪兒 哪裡\n一會兒 一會\n好一會兒 "
                    "好一陣子\n!土豆\n!哥們\n大哥們 大哥們\n",
                    error))
        << error;
    // In "好像只是風" both 像只 and 像只是 start at the same place; the longer one wins and maps to itself,
    // so 只 stays. In "好一會兒" the entry beginning at 好 is taken before 一會兒 can match inside it.
    const std::pair<const char*, const char*> cases[] = {
        {"“走得像只鵝。”", "「走得像隻鵝。」"},
        {"好像只是風", "好像只是風"},
        {"等了好一會兒，去哪兒", "等了好一陣子，去哪裡"},
        {"一會兒", "一會"},
        {"", ""},
        {"abc", "abc"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(table.apply(text), expected) << text;
    // 哪兒 occurs twice but is reported once, at its first place. 大哥們 shields the banned 哥們 inside
    // it, and only the bare 哥們 later counts.
    EXPECT_EQ(table.findings("好像只是哪兒，土豆，大哥們，哥們，哪兒"),
              (std::vector<std::string>{"哪兒", "土豆", "哥們"}));
    // Replaced text must hold nothing the table would change again.
    EXPECT_TRUE(table.findings(table.apply("像只鵝，一會兒")).empty());
}

TEST(ToolPhraseTable, MalformedLinesAreRefusedByNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"a b\nlonely\n", "line 2"},
        {"a b c\n", "line 1"},
        {"!\n", "line 1"},
        {"a b\na c\n", "line 2: a is listed twice"},
    };
    for (const auto& [text, message] : cases) {
        // A fresh table per case, since "a" is an entry in several of them and would otherwise
        // count as a duplicate.
        tools::PhraseTable table;
        std::string error;
        EXPECT_FALSE(table.parse(text, error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}
