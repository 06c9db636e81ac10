#pragma once
// The rules of the month plan and its execution that need no screen: the calendar, the rows of the
// courses, the money of a day, the events of a block and the level a course reaches.
#include <string>

class MonthRules {
  public:
    // Days in `month` (1..12) of the game year `year`; a month outside 1..12 has 31.
    static int getDayCount(int year, int month);
    // Column (0..6) of day 1 of the month in the planner's calendar.
    static int firstWeekday(int year, int month);
    // Block (0..2) of a 1-based day.
    static int blockOfDay(int day);
    static bool isBlockFirstDay(int day) { return day == 1 || day == 11 || day == 21; }
    static bool isBlockSecondDay(int day) { return day == 2 || day == 12 || day == 22; }
    static bool isBlockLastDay(int day, int daysInMonth) {
        return day == 10 || day == 20 || day == daysInMonth;
    }

    // Reward row of a course at a level ("998" stays 998).
    static int rowOf(const std::string& course, int level);
    // How many levels a course has: four for a class, one or two for a job; kUncountedLevels for the
    // rest, whose level only counts up.
    static int levelsOf(int course);
    static constexpr int kUncountedLevels = 100000;
    // The row a block falls back to when it cannot be paid: 998 after going out or a trip, else 999.
    static int lackOfMoneyRow(int row);
    static int getAnimationNum(int row);
    static int getLackOfMoneyEventNum(int row);
    // The four top class rows, which pay and show the coin animation.
    static bool isTopClassRow(int row);
    // The background number of a course's first day ("bg_%i.jpg"), 0 for none.
    static int backgroundOf(int courseId);
    // The sticker of a row: second-level job rows share the first level's sticker.
    static int stickerOf(int row);
    // The picture number shared by every level of a course.
    static int pictureKeyOf(int courseId);
    // The seasonal holiday event of a trip in that month, 0 when the year is out of play.
    static int holidayEventOf(int year, int month);

    // The money `v` of a day row applied to `coins`: costs as they are, earnings times `coinRate`,
    // the result kept within 0..999999999. Returns the amount added (what the month's total grows by).
    static int applyMoney(int& coins, int v, int coinRate);
    // Not enough money for a day of `row` costing or paying `c`.
    static bool moneyShort(int row, int coins, int c);

    // The money a planned block changes at worst: a day row's "coins" cell (a number or a range "a|b")
    // over the block's days, the dearer end of a fee and the smaller end of a pay. A trip costs its
    // row's price once (kTripPrice when the row gives none). 0 for a free block.
    static int blockMoney(const std::string& coinsCell, int row);
    static constexpr int kTripPrice = 1999;
    static constexpr int kBlockDays = 10;
    // The first block (0..2) of a month plan, in the order they run, that its money cannot pay when
    // the month starts with `coins` (each block's change from blockMoney; a block left out is 0);
    // -1 when every block can be paid.
    static int firstUnpaidBlock(int coins, const int (&change)[3]);

    // The plist of the closing event after `count` blocks of a course ("" for the lack-of-money end).
    static std::string closingPlist(int course, int count);
    // The event of a course list entry: one id, or several joined by "|" (variants), one drawn with
    // `r` among those that are not `last` (the variant played last time). 0 when the entry names none.
    static int pickVariant(const std::string& entry, int last, long r);
    // The level after a block of `row` attended `count` times in all (unchanged unless a multiple of 10).
    static int levelAfterBlock(int row, int level, int count);

    // A change that is good news (shown with "number_1.png"): a rise, or a fall of tiredness.
    static bool isGoodChange(const std::string& key, int v);
};
