/*
 * Answers the questions that come up while a month is planned and run, from plain numbers and
 * strings and without keeping state in the class; applyMoney() is the one method that changes an
 * argument. Course ids and reward rows are separate numberings: rowOf() turns a course and its
 * level into a row, and that row then selects animation, sticker and money rules.
 * levelAfterBlock() gives the level for the next rowOf(). Rows 998 and 999 stand for a block that
 * could not be paid.
 */
#include "state/MonthRules.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "foundation/GamePictures.h"
#include "foundation/TueUtils.h"
#include "state/EventVariants.h"

int MonthRules::getDayCount(int year, int month) {
    switch (month) {
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2:
            if (year % 4 != 0) return 28;
            return year % 100 != 0 ? 29 : 28;
        default:
            return 31;
    }
}

int MonthRules::firstWeekday(int year, int month) {
    int m = month;
    int y = year;
    // January and February count as months 13 and 14 of the year before, which puts a leap day at
    // the end of the counted year. Month 1 of year 1 gives m = 13 and y = 0, then 26 * 14 / 10 =
    // 36, and 36 % 7 puts day 1 in column 1.
    if (month == 1 || month == 2) {
        m = month + 12;
        y = year - 1;
    }
    const int c = year / 100;
    const int w = (y + y / 4 + c / 4 - 2 * c + (26 * (m + 1)) / 10) % 7;
    // A negative remainder would push the month off the calendar's 42 cells.
    return (w + 7) % 7;
}

int MonthRules::blockOfDay(int day) {
    // Day 31 divides to 3 and is folded into block 2, so the last block runs from day 21 to the
    // month's end.
    const int block = (day - 1) / 10;
    if (block < 0) return 0;
    return block > 2 ? 2 : block;
}

// A course's rows follow one another from its id: course 5 at level 3 is row 7, and at level 9 it
// is held to its fourth level, row 8.
int MonthRules::rowOf(const std::string& course, int level) {
    const int id = TueUtils::toInt(course);
    if (id == 998 || id == 999) return id;
    // A level past the course's own would name another course's row (or overflow).
    const long long row = static_cast<long long>(id) + std::clamp(level, 0, levelsOf(id)) - 1;
    return static_cast<int>(std::clamp<long long>(row, INT_MIN, INT_MAX));
}

int MonthRules::levelsOf(int course) {
    if (course >= 1 && course < 33) return 4;
    if (course == 33) return 1;
    if (course >= 34 && course <= 47) return 2;
    // Rest and the rows without money have no levels of their own; their count only grows.
    return kUncountedLevels;
}

int MonthRules::lackOfMoneyRow(int row) {
    return row == 52 || row == 53 || row == 998 ? 998 : 999;
}

int MonthRules::getAnimationNum(int row) {
    // Four rows share a number here and two in the job range below: row 6 gives 2, row 37 gives
    // 11.
    if (row >= 1 && row <= 32) return (row - 1) / 4 + 1;
    if (row == 33) return 9;
    if (row >= 34 && row <= 47) return (row - 34) / 2 + 10;
    if (row == 51 || row == 998 || row == 999) return 20;
    return 0;
}

int MonthRules::getLackOfMoneyEventNum(int row) {
    if (row < 5) return 313;
    if (row < 9) return 323;
    if (row < 13) return 333;
    if (row <= 16) return 343;
    if (row <= 20) return 353;
    if (row < 25) return 363;
    if (row < 29) return 373;
    if (row <= 32) return 383;
    return 31;
}

bool MonthRules::isTopClassRow(int row) {
    return row >= 4 && row <= 32 && row % 4 == 0;
}

int MonthRules::backgroundOf(int courseId) {
    return GamePictures::courseBackground(courseId);
}

int MonthRules::stickerOf(int row) {
    if (row >= 35 && row <= 47 && row % 2 == 1) return row - 1;
    return row;
}

int MonthRules::pictureKeyOf(int courseId) {
    // Clearing the low bits rounds down to the first id of the group: course 7 gives (6 & ~3) + 1
    // = 5, and course 37 below gives 36.
    if (courseId >= 1 && courseId <= 32) return ((courseId - 1) & ~3) + 1;
    if (courseId >= 34 && courseId <= 47) return courseId & ~1;
    return courseId;
}

int MonthRules::holidayEventOf(int year, int month) {
    int season;  // 0 winter at the start of the year, 1 spring, 2 summer, 3 autumn, 4 winter at its end
    if (month <= 2) {
        season = 0;
    } else if (month <= 5) {
        season = 1;
    } else if (month <= 8) {
        season = 2;
    } else if (month <= 11) {
        season = 3;
    } else {
        season = 4;
    }
    // December and the two months after it share one event: year 1 month 12 gives 504, and year 2
    // month 1 gives 500 + 0 + 4 = 504. Year 1 has no December before it, so its first winter takes
    // 504 too.
    if (year == 1) return season == 0 ? 504 : 500 + season;
    if (year >= 2 && year <= 6) return 500 + season + 4 * (year - 1);
    return 0;
}

int MonthRules::applyMoney(int& coins, int v, int coinRate) {
    const long long before = coins;
    long long after = before + (v < 1 ? static_cast<long long>(v) : static_cast<long long>(v) * coinRate);
    if (after < 0) after = 0;
    if (after > 999999999) after = 999999999;
    coins = static_cast<int>(after);
    // The amount really moved, after the limits: 100 coins with a cost of 300 leave 0 and return
    // -100.
    return static_cast<int>(after - before);
}

bool MonthRules::moneyShort(int row, int coins, int c) {
    if (row == 998 || row == 999) return true;
    // `c` is signed, so 30 coins and a cost of -50 are short while a pay is not. Rows 49 to 53 are
    // never short by this test.
    if (row >= 1 && row <= 48) return static_cast<long long>(coins) + c < 0;
    return false;
}

int MonthRules::blockMoney(const std::string& coinsCell, int row) {
    if (row == 53) {
        // A trip's price is paid once, as its row says (the default price when the row says none).
        const int price = std::atoi(coinsCell.c_str());
        return price < 0 ? price : -kTripPrice;
    }
    if (coinsCell.empty()) return 0;
    const size_t bar = coinsCell.find('|');
    const int a = std::atoi(coinsCell.c_str());
    const int b = bar == std::string::npos ? a : std::atoi(coinsCell.c_str() + bar + 1);
    // The smaller number is the worst case for both signs: "-30|-50" costs 500 over the block, and
    // "20|40" pays 200.
    return std::min(a, b) * kBlockDays;
}

int MonthRules::firstUnpaidBlock(int coins, const int (&change)[3]) {
    long long money = coins;
    for (int block = 0; block < 3; ++block) {
        // Earlier blocks count towards later ones: 100 coins with changes -50, 200 and -300 stand
        // at 50, then 250, and block 2 is returned. A block that costs nothing is never reported.
        if (change[block] < 0 && money + change[block] < 0) return block;
        money += change[block];
    }
    return -1;
}

int MonthRules::pickVariant(const std::string& entry, int last, long r) {
    return EventVariants::draw(entry, last, {}, r);
}

std::string MonthRules::closingPlist(int course, int count) {
    if (course >= 1 && course <= 32) {
        if (count == 10 || count == 20) return "runkup10";
        if (count == 30) return "runkup30";
        return "EndEvent";
    }
    if (course >= 34 && course <= 47 && count == 10) return "runkup30";
    return "EndEvent";
}

int MonthRules::levelAfterBlock(int row, int level, int count) {
    // A block never attended (count 0, as after a block without money) raises nothing.
    if (count <= 0 || count % 10 != 0) return level;
    // The limit keeps level + 1 from passing kUncountedLevels. For rows 1 to 47 the caps below
    // agree with levelsOf(), so a class at level 4 stays there after its 40th block.
    level = std::clamp(level, 0, kUncountedLevels - 1);
    if (row < 33) return level + 1 > 4 ? 4 : level + 1;
    if (row == 33 || row == 51) return 1;
    if (row >= 34 && row <= 47) return level + 1 > 2 ? 2 : level + 1;
    return level + 1;
}

bool MonthRules::isGoodChange(const std::string& key, int v) {
    return key == "tired" ? v < 0 : v > 0;
}
