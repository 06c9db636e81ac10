#include <gtest/gtest.h>

#include <set>
#include <string>

#include "state/Attributes.h"
#include "state/MonthRules.h"

TEST(ExecuteRules, RowsAndAnimations) {
    EXPECT_EQ(MonthRules::rowOf("1", 1), 1);
    EXPECT_EQ(MonthRules::rowOf("1", 4), 4);
    EXPECT_EQ(MonthRules::rowOf("34", 2), 35);
    EXPECT_EQ(MonthRules::rowOf("998", 0), 998);  // its level entry does not move it
    EXPECT_EQ(MonthRules::rowOf("999", 1), 999);

    const std::pair<int, int> animations[] = {{1, 1},    {4, 1},    {5, 2},   {32, 8},  {33, 9},
                                              {34, 10},  {35, 10},  {46, 16}, {47, 16}, {51, 20},
                                              {998, 20}, {999, 20}, {52, 0},  {53, 0},  {48, 0}};
    for (const auto& [row, a] : animations) EXPECT_EQ(MonthRules::getAnimationNum(row), a) << row;

    // A block that cannot be paid stays home without money.
    EXPECT_EQ(MonthRules::lackOfMoneyRow(52), 998);
    EXPECT_EQ(MonthRules::lackOfMoneyRow(53), 998);
    EXPECT_EQ(MonthRules::lackOfMoneyRow(998), 998);
    EXPECT_EQ(MonthRules::lackOfMoneyRow(1), 999);
    EXPECT_EQ(MonthRules::lackOfMoneyRow(35), 999);
}

TEST(ExecuteRules, LackOfMoneyEventByClass) {
    const std::pair<int, int> cases[] = {{1, 313},  {4, 313},  {5, 323},  {12, 333}, {13, 343},
                                         {16, 343}, {20, 353}, {24, 363}, {28, 373}, {29, 383},
                                         {32, 383}, {33, 31},  {998, 31}};
    for (const auto& [row, event] : cases) EXPECT_EQ(MonthRules::getLackOfMoneyEventNum(row), event) << row;
}

TEST(ExecuteRules, MoneyOfADay) {
    struct Case {
        int coins, v, rate, after, added;
    };
    const Case cases[] = {
        {1000, 100, 2, 1200, 200},  // a job pays double with coinRate 2
        {1000, 100, 1, 1100, 100},
        {1000, -30, 2, 970, -30},  // costs are never doubled
        {50, -30, 2, 20, -30},
        {20, -30, 2, 0, -20},  // never below 0: the total grows by what was really taken
        {999999990, 100, 2, 999999999, 9},
        {5, 0, 2, 5, 0},
    };
    for (const Case& c : cases) {
        int coins = c.coins;
        EXPECT_EQ(MonthRules::applyMoney(coins, c.v, c.rate), c.added) << c.coins << " " << c.v;
        EXPECT_EQ(coins, c.after) << c.coins << " " << c.v;
    }

    // A class costing 30 with 50 coins left: paid once (20 left), then the day is short.
    EXPECT_FALSE(MonthRules::moneyShort(1, 50, -30));
    EXPECT_TRUE(MonthRules::moneyShort(1, 20, -30));
    EXPECT_FALSE(MonthRules::moneyShort(1, 30, -30));
    EXPECT_TRUE(MonthRules::moneyShort(998, 5000, 0));
    EXPECT_TRUE(MonthRules::moneyShort(999, 5000, 0));
    EXPECT_FALSE(MonthRules::moneyShort(53, 0, -1999));  // the trip is checked on its own
}

TEST(ExecuteRules, PicturesOfADay) {
    EXPECT_EQ(MonthRules::backgroundOf(1), 16);
    EXPECT_EQ(MonthRules::backgroundOf(29), 16);
    EXPECT_EQ(MonthRules::backgroundOf(38), 2);
    EXPECT_EQ(MonthRules::backgroundOf(51), 1);
    EXPECT_EQ(MonthRules::backgroundOf(999), 0);
    EXPECT_EQ(MonthRules::stickerOf(35), 34);
    EXPECT_EQ(MonthRules::stickerOf(47), 46);
    EXPECT_EQ(MonthRules::stickerOf(34), 34);
    EXPECT_EQ(MonthRules::stickerOf(33), 33);
    EXPECT_EQ(MonthRules::stickerOf(3), 3);
    for (int row : {4, 8, 12, 16, 20, 24, 28, 32}) EXPECT_TRUE(MonthRules::isTopClassRow(row)) << row;
    for (int row : {1, 3, 33, 34, 36, 51, 0}) EXPECT_FALSE(MonthRules::isTopClassRow(row)) << row;
}

TEST(ExecuteRules, HolidayEventBySeason) {
    struct Case {
        int year, month, event;
    };
    const Case cases[] = {{1, 1, 504},  {1, 2, 504},  {1, 3, 501}, {1, 5, 501}, {1, 8, 502},
                          {1, 11, 503}, {1, 12, 504}, {2, 1, 504}, {2, 3, 505}, {2, 12, 508},
                          {6, 2, 520},  {6, 12, 524}, {0, 5, 0},   {7, 5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(MonthRules::holidayEventOf(c.year, c.month), c.event) << c.year << "/" << c.month;
}

TEST(BlockEnd, ClosingEventAndLevelAfterBlocks) {
    struct Case {
        int course, row, level, count;
        const char* plist;
        int newLevel;
    };
    const Case cases[] = {
        {1, 1, 1, 1, "EndEvent", 1},
        {1, 1, 1, 10, "runkup10", 2},
        {1, 2, 2, 20, "runkup10", 3},
        {1, 3, 3, 30, "runkup30", 4},
        {1, 4, 4, 40, "EndEvent", 4},
        {1, 4, 4, 35, "EndEvent", 4},
        {34, 34, 1, 10, "runkup30", 2},
        {34, 35, 2, 20, "EndEvent", 2},
        {33, 33, 1, 10, "EndEvent", 1},
        {51, 51, 1, 10, "EndEvent", 1},
        {36, 36, 1, 9, "EndEvent", 1},
        // A block never attended (after running out of money) raises nothing.
        {999, 999, 0, 0, "EndEvent", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MonthRules::closingPlist(c.course, c.count), c.plist) << c.course << " x" << c.count;
        EXPECT_EQ(MonthRules::levelAfterBlock(c.row, c.level, c.count), c.newLevel)
            << c.course << " x" << c.count;
    }
}

TEST(MonthReport, ChangesAndComment) {
    EXPECT_EQ(Attributes::iconNumber("physical_power"), 1);
    EXPECT_EQ(Attributes::iconNumber("tired"), 12);
    EXPECT_EQ(Attributes::iconNumber("coins"), 13);
    EXPECT_EQ(Attributes::iconNumber("boy1"), 0);
    // Every attribute and the money have a picture of their own.
    std::set<int> icons;
    for (const std::string& key : Attributes::keys()) icons.insert(Attributes::iconNumber(key));
    icons.insert(Attributes::iconNumber("coins"));
    EXPECT_EQ(icons, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_TRUE(MonthRules::isGoodChange("iq", 3));
    EXPECT_FALSE(MonthRules::isGoodChange("iq", -3));
    EXPECT_TRUE(MonthRules::isGoodChange("tired", -5));
    EXPECT_FALSE(MonthRules::isGoodChange("tired", 5));
}

TEST(ExecuteRules, CourseListVariantsNeverRepeatTheLastOne) {
    struct Case {
        const char* entry;
        int last;
        long r;
        int id;
    };
    const Case cases[] = {
        {"312", 0, 5, 312},            // one event, as the lists always had
        {"312", 312, 5, 312},          // one variant repeats: there is no other
        {"312|316|317", 0, 4, 316},    // r picks among all when none was played
        {"312|316|317", 316, 0, 312},  // the last one is left out of the draw...
        {"312|316|317", 316, 1, 317},  // ...so r runs over the other two
        {"312|316|317", 316, 7, 317},
        {"312||x|316", 312, 0, 316},  // empty and broken parts are no variants
        {"", 0, 3, 0},                // names no event
        {"0", 0, 3, 0},
        {"312|316", 0, -3, 312},  // a negative draw still lands on a variant
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.id, MonthRules::pickVariant(c.entry, c.last, c.r)) << c.entry << " last " << c.last;

    // Drawn in a row, no variant follows itself.
    int last = 0;
    for (long r = 0; r < 50; ++r) {
        const int id = MonthRules::pickVariant("1|2|3|4", last, r * 7919);
        EXPECT_NE(last, id);
        last = id;
    }
}

// What a planned block may cost at worst, and the first block of a month the money cannot pay: blocks
// run in order, so a job before a class pays for it, and one after it does not.
TEST(ExecuteRules, APlanIsPaidBlockByBlock) {
    EXPECT_EQ(MonthRules::blockMoney("-22|-18", 1), -220) << "the dearer end of a fee";
    EXPECT_EQ(MonthRules::blockMoney("14|16", 33), 140) << "the smaller end of a pay";
    EXPECT_EQ(MonthRules::blockMoney("", 51), 0);
    EXPECT_EQ(MonthRules::blockMoney("", 53), -MonthRules::kTripPrice);
    EXPECT_EQ(MonthRules::blockMoney("-2500", 53), -2500) << "a trip's price once, as its row says";
    struct Case {
        int coins;
        int change[3];
        int unpaid;
    };
    const Case cases[] = {
        {600, {-200, -200, -200}, -1}, {599, {-200, -200, -200}, 2}, {0, {140, -100, 0}, -1},
        {0, {-100, 140, 0}, 0},        {1998, {0, -1999, 0}, 1},     {0, {0, 0, 0}, -1},
        {300, {-200, 500, -600}, -1},  {100, {-50, -50, 300}, -1},   {99, {-50, -50, 300}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MonthRules::firstUnpaidBlock(c.coins, c.change), c.unpaid)
            << c.coins << ": " << c.change[0] << " " << c.change[1] << " " << c.change[2];
}
