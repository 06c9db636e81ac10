/*
 * Checks CSVParse at three levels: cutting text into lines, cutting one line into cells, and
 * loading a data file. The two cutting functions are static and get plain text, while the file
 * tests go through openFile and then look at the lines it left behind.
 */
#include <gtest/gtest.h>

#include "data/CSVParse.h"
#include "data/DataTestSupport.h"

// Only the carriage return cuts, so the line feed of a CRLF pair stays at the head of the next
// line. Pieces that are empty or hold just that line feed are dropped, and a NUL ends the text.
TEST(CSVParse, SplitsLinesAtCarriageReturns) {
    struct Case {
        std::string plain;
        StringArray lines;
    } cases[] = {
        {"id,a\r\n1,x\r\n2,y\r\n", {"id,a", "\n1,x", "\n2,y"}},
        {"a\r\rb", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "\nb"}},
        {"\ra\r", {"a"}},
        {"a\nb", {"a\nb"}},
        {std::string("a\rb\0c\rd", 7), {"a", "b"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(CSVParse::splitLines(c.plain), c.lines) << c.plain;
}

TEST(CSVParse, CellRuleKeepsEmptyCells) {
    struct Case {
        const char* line;
        StringArray cells;
    } cases[] = {
        {"a,,b,", {"a", "", "b", ""}},
        {"one", {"one"}},
        {"", {""}},
        {"\n7, x ,\"q,r\"", {"\n7", " x ", "\"q", "r\""}},
    };
    for (const Case& c : cases) EXPECT_EQ(CSVParse::cells(c.line), c.cells) << c.line;
}

class CSVParseFile : public DataDirTest {};

TEST_F(CSVParseFile, ReadsAnEncipheredFile) {
    writeDataFile("t.csv", "free text\r\nid,a\r\n1,x\r\n");
    CSVParse csv(nullptr, ";");
    EXPECT_TRUE(csv.openFile("t.csv"));
    EXPECT_EQ(csv.lines, (StringArray{"free text", "\nid,a", "\n1,x"}));
    EXPECT_EQ(csv.separator(), ";");
}

TEST_F(CSVParseFile, MissingOrBrokenFilesGiveNoLinesAndOneLogLine) {
    writeDataFile("good.csv", "a\rb\r");
    writeFile("broken.csv", "not base64!");
    for (const char* name : {"absent.csv", "broken.csv"}) {
        CSVParse csv;
        // Loaded first so that the failing openFile below has two old lines to clear.
        ASSERT_TRUE(csv.openFile("good.csv"));
        ASSERT_EQ(csv.lines.size(), 2u);
        logLines.clear();
        EXPECT_FALSE(csv.openFile(name));
        EXPECT_TRUE(csv.lines.empty()) << name;
        ASSERT_EQ(logLines.size(), 1u) << name;
        EXPECT_NE(logLines[0].find(name), std::string::npos) << logLines[0];
    }
}
