/*
 * Checks how a table cell is read as a low and high bound, how such a range is written with signs,
 * and how a coin rate alters it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "state/RewardRanges.h"

TEST(RewardRanges, ReadsACellAsItsRange) {
    // An empty side counts as 0 and the bounds are then sorted, so "4|" is 0 to 4. Too large a
    // number is capped at 1000000.
    const struct {
        const char* cell;
        int low, high;
    } cases[] = {
        {"", 0, 0},
        {"abc", 0, 0},
        {"7", 7, 7},
        {"-22|-18", -22, -18},
        {"-18|-22", -22, -18},
        {"-1|0", -1, 0},
        {"4|", 0, 4},
        {"99999999999|1", 1, 1000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RewardRanges::rangeOf(c.cell), std::make_pair(c.low, c.high)) << c.cell;
}

TEST(RewardRanges, SignsARangeAsThePlayerReadsIt) {
    // The minus is U+2212, not a hyphen. A wholly negative range shows it once, smaller amount
    // first.
    const struct {
        int low, high;
        const char* text;
    } cases[] = {
        {0, 0, "0"},          {3, 3, "+3"},   {-1, -1, "\u22121"},
        {4, 6, "+4~6"},       {6, 4, "+4~6"}, {-22, -18, "\u221218~22"},
        {-1, 0, "\u22121~0"}, {0, 2, "0~+2"}, {-1, 2, "\u22121~+2"},
    };
    for (const auto& c : cases) EXPECT_EQ(RewardRanges::signedRange(c.low, c.high), c.text);
}

TEST(RewardRanges, MoneyIsWhatADayOfTheRowChanges) {
    // Each bound is scaled by its own sign: "-2|3" at rate 2 keeps -2 and turns 3 into 6.
    const struct {
        const char* coins;
        int rate;
        const char* text;
    } cases[] = {
        {"-22|-18", 1, "\u221218~22"},
        {"-22|-18", 2, "\u221218~22"},  // the rate doubles pay only
        {"8|12", 1, "+8~12"},
        {"8|12", 2, "+16~24"},
        {"-1999", 1, "\u22121999"},
        {"0", 2, "0"},
        {"", 2, "0"},
        {"-2|3", 2, "\u22122~+6"},
    };
    for (const auto& c : cases) {
        const Dict row{{"coins", c.coins}};
        EXPECT_EQ(RewardRanges::money(row, c.rate), c.text) << c.coins << " at rate " << c.rate;
    }
}
