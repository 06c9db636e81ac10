/*
 * Checks the string helpers through tables of inputs and expected results, mostly the edge cases:
 * empty texts, empty separators or patterns, missing matches and numbers beyond the int range.
 */
#include <gtest/gtest.h>

#include <climits>

#include "foundation/TueUtils.h"

// A piece is cut at each whole separator, so "a||b||" ends with an empty piece and "a|b" stays
// whole under "||". An empty separator returns the text as one piece.
TEST(TueUtils, SplitKeepsEmptyPieces) {
    struct Case {
        const char* text;
        const char* separator;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a,,b", ",", {"a", "", "b"}},    {"", ",", {""}},        {"a|b", "||", {"a|b"}},
        {"a||b||", "||", {"a", "b", ""}}, {",a", ",", {"", "a"}}, {"abc", "", {"abc"}},
    };
    for (const Case& c : cases) EXPECT_EQ(TueUtils::split(c.text, c.separator), c.pieces) << c.text;
}

// The arguments run source, replacement, pattern. In "aaa" the match at the start uses up two
// letters, leaving one "a" and giving "ba". An empty pattern changes nothing.
TEST(TueUtils, ReplaceEveryOccurrenceWithoutOverlaps) {
    struct Case {
        const char* source;
        const char* replacement;
        const char* pattern;
        const char* result;
    } cases[] = {
        {"$kidname和$kidname", "小养", "$kidname", "小养和小养"},
        {"aaa", "b", "aa", "ba"},
        {"abc", "x", "", "abc"},
        {"abc", "", "b", "ac"},
        {"none", "x", "y", "none"},
    };
    for (const Case& c : cases) EXPECT_EQ(TueUtils::m_replace(c.source, c.replacement, c.pattern), c.result);
}

// Each listed character is removed once: "a b c" loses its first space and keeps the second. The
// Chinese text must come through with its bytes intact.
TEST(TueUtils, SplitandDeleteRemovesOnlyTheFirstOfEachCharacter) {
    struct Case {
        const char* text;
        const char* result;
    } cases[] = {
        {"a b c", "ab c"}, {"x>>y", "x>y"}, {"~`%*-+=|[]{},/@$^&><. z", "z"}, {"小养", "小养"}, {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TueUtils::splitandDelete(c.text), c.result) << c.text;
}

TEST(TueUtils, ContainsStringComparesWholeTextsCaseSensitively) {
    std::vector<std::string> array = {"10", "Dance"};
    EXPECT_TRUE(TueUtils::containsString(array, "10"));
    EXPECT_FALSE(TueUtils::containsString(array, "1"));
    EXPECT_FALSE(TueUtils::containsString(array, "dance"));
    EXPECT_FALSE(TueUtils::containsString({}, ""));
}

// The null pointer marks the end of the list and is not stored itself.
TEST(TueUtils, ArrayWithObjectsStopsAtNull) {
    EXPECT_EQ(TueUtils::arrayWithObjects("1", "2", "3", nullptr), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(TueUtils::arrayWithObjects(nullptr).empty());
}

// Reading skips leading spaces, takes a sign and stops at the first character that is no digit, so
// "3.9" gives 3. Without digits the result is 0.
TEST(TueUtils, ToIntReadsTheLeadingNumberHeldToTheIntRange) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"42", 42},
        {"  -7", -7},
        {"+3", 3},
        {"12abc", 12},
        {"3.9", 3},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"2147483647", 2147483647},
        // Wider numbers stop at the ends of the range instead of wrapping to the other sign.
        {"3000000000", INT_MAX},
        {"-3000000000", INT_MIN},
        {"99999999999999999999", INT_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(TueUtils::toInt(c.text), c.expected) << '"' << c.text << '"';
}
