/*
 * Checks the calendar arithmetic of MonthRules with fixed tables and no game state: month lengths,
 * the column of a month's first day, the split of a month into three blocks, and the picture
 * shared by a course's levels. The functions are called directly, and the month length is passed
 * on where the end of the last block depends on it.
 */
#include <gtest/gtest.h>

#include "state/MonthRules.h"

TEST(ScheduleCalendar, DaysInMonth) {
    struct Case {
        int year, month, days;
    };
    // A year divisible by 4 is a leap year unless it is divisible by 100, so 4 and 8 give 29 days
    // while 100 and 400 give 28.
    const Case cases[] =
        {
            {4, 2, 29},   {1, 2, 28},  {2, 2, 28},  {3, 2, 28}, {5, 2, 28}, {6, 2, 28},
            {100, 2, 28},  // no 400-year rule
            {400, 2, 28}, {8, 2, 29},  {1, 4, 30},  {1, 6, 30}, {1, 9, 30}, {1, 11, 30},
            {1, 1, 31},   {1, 12, 31}, {0, 12, 31}, {1, 7, 31}, {1, 8, 31},
        };
    for (const Case& c : cases)
        EXPECT_EQ(MonthRules::getDayCount(c.year, c.month), c.days) << c.year << "/" << c.month;
}

TEST(ScheduleCalendar, FirstColumnOfTheMonth) {
    struct Case {
        int year, month, column;
    };
    // Zeller's congruence on the game year itself; January and February count as months 13 and 14
    // of the year before.
    const Case cases[] = {
        {1, 1, 1}, {1, 2, 4}, {1, 3, 4}, {1, 4, 0}, {4, 2, 0}, {6, 12, 5}, {2, 9, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MonthRules::firstWeekday(c.year, c.month), c.column) << c.year << "/" << c.month;
    // Every month of play fits the 42 cells of the calendar.
    for (int y = 1; y <= 6; ++y)
        for (int m = 1; m <= 12; ++m) {
            // The column counts the empty cells before day 1. A 31-day month starting in column 6
            // would end in cell 37.
            const int w = MonthRules::firstWeekday(y, m);
            EXPECT_GE(w, 0);
            EXPECT_LE(w + MonthRules::getDayCount(y, m), 42);
        }
}

TEST(ScheduleCalendar, BlocksOfDays) {
    // Day 31 stays in block 2, where plain division by ten, (31 - 1) / 10, would give 3.
    const std::pair<int, int> cases[] = {{1, 0}, {10, 0}, {11, 1}, {20, 1}, {21, 2}, {29, 2}, {31, 2}};
    for (const auto& [day, block] : cases) EXPECT_EQ(MonthRules::blockOfDay(day), block) << day;
    // February of year 4: block 2 ends on day 29.
    const int days = MonthRules::getDayCount(4, 2);
    EXPECT_TRUE(MonthRules::isBlockLastDay(29, days));
    EXPECT_FALSE(MonthRules::isBlockLastDay(28, days));
}

TEST(ScheduleCalendar, EveryLevelOfACourseShowsOnePicture) {
    // The key is the first course number of a run of levels: 4 maps back to 1, and 8 to 5.
    const std::pair<int, int> cases[] = {{1, 1},   {4, 1},   {5, 5},   {8, 5},   {29, 29}, {32, 29}, {33, 33},
                                         {34, 34}, {35, 34}, {46, 46}, {47, 46}, {51, 51}, {53, 53}};
    for (const auto& [course, key] : cases) EXPECT_EQ(MonthRules::pictureKeyOf(course), key) << course;
}
