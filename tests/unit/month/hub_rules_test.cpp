// The hub's decisions on the player record: the order of the month-start checks, the talk events by
// topic, naughtiness and year, the tiredness check and the hospital's price.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <vector>

#include "data/CSVParse.h"
#include "foundation/TueUtils.h"
#include "state/HubRules.h"
#include "state/Player.h"
#include "story/StoryTestSupport.h"

namespace {

using M = HubRules::MonthStart;

// Player records live in a throw-away preference store.
class HubRulesTest : public ::testing::Test {
  protected:
    story_test::TempWorld world;
};

// Brace-initialised in the order year, month, day, age, so {2, 6, 1, 13} is day 1 of month 6 in
// year 2 at age 13; reordering the fields would silently change every case.
struct Calendar {
    int year, month, day, age;
};

// Starts from a fresh new-game record and then overwrites the calendar, so everything not named
// here keeps its new-game value. The flag and seen lists replace the record's own lists instead of
// adding to them; with the defaults both end up empty.
void fill(Player& p, Calendar c, StringArray flags = {}, StringArray seen = {}, int commented = 0) {
    p.newGameFile();
    p.year = c.year;
    p.month = c.month;
    p.day = c.day;
    p.age = c.age;
    p.monthFlags = flags;
    p.seenEvents = seen;
    p.commented = commented;
}

// The rows mostly come in pairs: one calendar that triggers a check, then the same calendar with
// its marker set, which must fall through to Tiredness. The last two rows satisfy several checks
// at once and so pin the order: month 1 of year 2 at age 14 gives the banner, not the age event,
// and year 7 gives Endings whatever else would apply.
TEST_F(HubRulesTest, MonthStartChecksInOrder) {
    struct Case {
        const char* what;
        Calendar calendar;
        StringArray flags, seen;
        int commented;
        M::Kind kind;
        // Does two jobs depending on kind: it is compared with the picture for a Banner and with
        // the marker for an Event. It is not compared for the other kinds.
        const char* picture;  // banner, or the seen-events marker of an event
        int eventId;
    };
    const Case cases[] = {
        {"new game", {1, 1, 1, 12}, {}, {}, 0, M::Tiredness, "", 0},
        {"new year from year 2", {2, 1, 1, 12}, {}, {}, 0, M::Banner, "newyear.png", 0},
        {"new year already shown", {2, 1, 1, 12}, {"12"}, {}, 0, M::Tiredness, "", 0},
        {"spring festival", {1, 3, 1, 12}, {}, {}, 0, M::Banner, "chunjie.png", 0},
        {"spring festival shown", {1, 3, 1, 12}, {"15"}, {}, 0, M::Tiredness, "", 0},
        {"month 7 stops", {1, 7, 1, 14}, {}, {}, 0, M::Nothing, "", 0},
        {"month 7 after day 1", {1, 7, 2, 12}, {}, {}, 0, M::Tiredness, "", 0},
        {"month 8 stops before the age events", {1, 8, 1, 14}, {}, {}, 0, M::Nothing, "", 0},
        {"month 8 with a comment", {1, 8, 1, 12}, {}, {}, 1, M::Tiredness, "", 0},
        {"month 8 with cantalk", {1, 8, 1, 12}, {"cantalk"}, {}, 0, M::Tiredness, "", 0},
        {"year 2 month 6", {2, 6, 1, 13}, {}, {}, 0, M::Event, "", 7301},
        {"7301 seen", {2, 6, 1, 13}, {}, {"7301"}, 0, M::Tiredness, "", 0},
        {"year 1 month 5", {1, 5, 1, 12}, {}, {}, 0, M::Event, "", 101},
        {"101 seen", {1, 5, 1, 12}, {}, {"101"}, 0, M::Tiredness, "", 0},
        {"autumn", {1, 9, 1, 12}, {}, {}, 0, M::Banner, "autumn.png", 0},
        {"autumn shares the new year's marker", {1, 9, 1, 12}, {"12"}, {}, 0, M::Tiredness, "", 0},
        {"age 14", {1, 4, 1, 14}, {}, {}, 0, M::Event, "99937", 37},
        {"age 14 seen", {1, 4, 1, 14}, {}, {"99937"}, 0, M::Tiredness, "", 0},
        {"age 15", {1, 4, 1, 15}, {}, {"99937"}, 0, M::Tiredness, "", 0},
        {"age 16", {1, 4, 1, 16}, {}, {"99937"}, 0, M::Event, "99837", 37},
        {"banner before the age event", {2, 1, 1, 14}, {}, {}, 0, M::Banner, "newyear.png", 0},
        {"year 7 before everything", {7, 5, 1, 14}, {}, {}, 0, M::Endings, "", 0},
    };
    for (const Case& c : cases) {
        Player p;
        fill(p, c.calendar, c.flags, c.seen, c.commented);
        M m = HubRules::monthStart(p);
        EXPECT_EQ(c.kind, m.kind) << c.what;
        if (c.kind == M::Banner) {
            EXPECT_EQ(c.picture, m.picture) << c.what;
            // The new year and autumn banners share the flag "12" and only the spring festival
            // uses "15". That is why a record holding "12" gets no autumn banner in month 9.
            EXPECT_EQ(std::string(c.picture) == "chunjie.png" ? "15" : "12", m.flag) << c.what;
        }
        if (c.kind == M::Event) {
            EXPECT_EQ(c.eventId, m.eventId) << c.what;
            // Events 7301 and 101 carry an empty marker and are held back by their own id in the
            // seen list. Event 37 is raised at two ages, so it needs the separate markers "99937"
            // for 14 and "99837" for 16; with the bare id the second one could not be told from
            // the first.
            EXPECT_EQ(c.picture, m.marker) << c.what;
        }
    }
}

// Topic 1 has two groups, 201 and 206, whatever the year. Topics 2 and 3 start at 211 and add 20
// for each pair of years, 10 for topic 3 and 5 from naughtiness 100 on: topic 3, sin 100, year 6
// gives 211 + 40 + 10 + 5 = 266. Years past 6 have no group for topics 2 and 3, and an unknown
// topic has none at all; both give 0.
TEST_F(HubRulesTest, TalkGroupsByTopicNaughtinessAndYear) {
    struct Case {
        int topic;
        const char* sin;
        int year;
        int first;
    };
    const Case cases[] = {
        {1, "99", 1, 201},  {1, "99.9", 6, 201}, {1, "100", 5, 206}, {1, "0", 7, 201},   {2, "0", 1, 211},
        {2, "0", 3, 231},   {2, "0", 6, 251},    {2, "100", 2, 216}, {2, "100", 4, 236}, {2, "150", 5, 256},
        {3, "0", 2, 221},   {3, "0", 4, 241},    {3, "0", 5, 261},   {3, "100", 1, 226}, {3, "100", 3, 246},
        {3, "100", 6, 266}, {2, "0", 7, 0},      {3, "100", 7, 0},   {4, "0", 1, 0},     {0, "0", 1, 0},
    };
    for (const Case& c : cases) {
        Player p;
        fill(p, {c.year, 1, 1, 12});
        p.attributes.set("sin", c.sin);
        EXPECT_EQ(c.first, HubRules::talkGroup(c.topic, p))
            << "topic " << c.topic << " sin " << c.sin << " year " << c.year;
        // A group is five consecutive ids joined by "|", for example "201|202|203|204|205". No
        // group gives an empty string, not "0".
        EXPECT_EQ(c.first ? std::to_string(c.first) + "|" + std::to_string(c.first + 1) + "|" +
                                std::to_string(c.first + 2) + "|" + std::to_string(c.first + 3) + "|" +
                                std::to_string(c.first + 4)
                          : std::string(),
                  HubRules::talkList(c.topic, p));
        // The draw is taken modulo the five talks: 4 reaches the last one, 8 wraps to the fourth,
        // and 2147483647 leaves 2, so the third. Without a group the event is 0 for every draw.
        for (long draw : {0L, 4L, 8L, 2147483647L}) {
            const int id = HubRules::talkEvent(c.topic, p, draw);
            EXPECT_EQ(c.first ? c.first + static_cast<int>(draw % 5) : 0, id) << "draw " << draw;
        }
    }
}

// Both sides of the limit are tested: 99 still counts as kind and 100 no longer does. Topic 2 is
// not recorded even at 99.
TEST_F(HubRulesTest, OnlyKindTalksOfTheFirstTopicCountAsSeen) {
    Player p;
    fill(p, {1, 1, 1, 12});
    p.attributes.set("sin", "99");
    EXPECT_TRUE(HubRules::talkRecordsSeen(1, p));
    EXPECT_FALSE(HubRules::talkRecordsSeen(2, p));
    p.attributes.set("sin", "100");
    EXPECT_FALSE(HubRules::talkRecordsSeen(1, p));
}

// Stamina and tiredness are compared as whole numbers, so 50.2 against 50.9 counts as equal and
// raises nothing. Tiredness 1 to 9 below stamina raises event 30, a gap of 10 or more raises none,
// and tiredness above stamina raises event 32. The price is ten times the whole tiredness: 57.5 is
// cut to 57 and costs 570. Empty text counts as 0, which is 9 below a stamina of 9 and therefore
// still raises event 30.
TEST_F(HubRulesTest, TirednessAndHospitalPrice) {
    struct Case {
        const char* stamina;
        const char* tired;
        int event;
        int price;
    };
    const Case cases[] = {
        {"50", "45", 30, 450},
        {"50", "49", 30, 490},
        {"50", "41", 30, 410},
        {"50", "40", 0, 400},
        {"50", "50", 0, 500},
        {"50.000000", "50.900000", 0, 500},
        {"50.2", "50.9", 0, 500},
        {"50", "51", 32, 510},
        {"50", "57.5", 32, 570},
        {"0", "0", 0, 0},
        {"9", "", 30, 0},
        // Tiredness past any save's range (a record changed in memory) holds the price at its end.
        {"50", "1e300", 32, INT_MAX},
        {"50", "-1e300", 0, INT_MIN},
        {"50", "nan", 0, 0},
    };
    for (const Case& c : cases) {
        Player p;
        fill(p, {1, 1, 1, 12});
        p.attributes.set("physical_power", c.stamina);
        p.attributes.set("tired", c.tired);
        EXPECT_EQ(c.event, HubRules::tirednessEvent(p)) << c.stamina << " / " << c.tired;
        EXPECT_EQ(c.price, HubRules::hospitalPrice(p)) << c.tired;
    }
}

// The talk table of the default pack, read as the game reads it: line 0 free, line 1 the header.
std::vector<Dict> talkTable() {
    std::vector<Dict> rows;
    // A path that cannot be opened ends the loop at once and returns no rows; the caller has to
    // check for that, because this function reports nothing.
    std::ifstream in(std::string(SPROUT_TEST_FIXTURES) + "/../../content/tables/talk.csv");
    std::string line;
    StringArray header;
    for (int n = 0; std::getline(in, line); ++n) {
        // getline keeps the carriage return of a CRLF file. Left in place, it would stick to the
        // last cell and make a blank line look filled.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (n == 0 || line.empty()) continue;
        const StringArray cells = CSVParse::cells(line);
        if (header.empty()) {
            header = cells;
            // The first column is renamed whatever its heading says, because the helpers below
            // look the talk's id up as "num".
            header[0] = "num";
            continue;
        }
        Dict row;
        // Cells beyond the header are dropped, and a short row simply leaves its later columns
        // unset.
        for (size_t c = 0; c < cells.size() && c < header.size(); ++c) row.set(header[c], cells[c]);
        rows.push_back(row);
    }
    return rows;
}

// Where a talk group sits: the topic, a year it plays in and the naughtiness that picks it.
struct GroupPlace {
    int topic, year;
    const char* sin;
};
// The reverse of the group numbering, giving a place from which HubRules picks the group again.
// For 256 the offset is 45: 45 % 20 = 5 means topic 2, 45 / 20 = 2 means year 1 + 2 * 2 = 5, and
// 45 % 10 = 5 means naughtiness 100. The year returned is the first of the two the group covers.
GroupPlace placeOf(int first) {
    if (first == 201) return {1, 1, "0"};
    if (first == 206) return {1, 1, "100"};
    const int offset = first - 211;
    return {offset % 20 < 10 ? 2 : 3, 1 + 2 * (offset / 20), offset % 10 == 5 ? "100" : "0"};
}
int groupOf(const Dict& row) {
    // A filled group column wins, which lets a talk with an id outside the numbering join a group.
    // Otherwise the group follows from the id.
    const int group = TueUtils::toInt(row.value("group"));
    if (group) return group;
    const int num = TueUtils::toInt(row.value("num"));
    if (num <= 210) return num <= 205 ? 201 : 206;
    // The integer division rounds down to the start of a block of five: 218 gives 211 + 7 / 5 * 5
    // = 216.
    return 211 + (num - 211) / 5 * 5;
}
// Compares whole ids between the bars; a plain text search would find 21 inside "211|212".
bool holds(const std::string& list, int id) {
    for (const std::string& item : TueUtils::split(list, "|"))
        if (TueUtils::toInt(item) == id) return true;
    return false;
}

// A girl who meets every cell of `row` (or, with `failing`, every cell but that one).
void meet(Player& p, const Dict& row, const std::string& failing = "") {
    const GroupPlace place = placeOf(groupOf(row));
    // Month 4 is only a default, and so is the age, which follows the year (12 in year 1) until an
    // age cell replaces it. fill() also empties the seen events and flags, so what the loop adds
    // is all the girl has.
    fill(p, {place.year, 4, 1, 11 + place.year});
    p.attributes.set("sin", place.sin);
    for (const auto& [key, cell] : row) {
        // The number of blocks is no condition by itself; it is read together with the course cell
        // below.
        if (cell.empty() || key == "num" || key == "group" || key == "coursenum") continue;
        const bool fail = key == failing;
        const int v = TueUtils::toInt(cell);
        if (key == "age") {
            const int group = TueUtils::toInt(TueUtils::split(cell, "|").front());
            const int wanted = fail ? (group == 1 ? 2 : 1) : group;
            if (fail && holds(cell, wanted)) continue;  // every group listed: nothing to fail
            // Turns the table's age group into an age inside it: 1 becomes 12, 2 becomes 14 and 3
            // becomes 16.
            p.age = wanted == 1 ? 12 : wanted == 2 ? 14 : 16;
        } else if (key == "course") {
            // With no number given, one block is enough. A positive number is a minimum and a
            // negative one a maximum: 3 is met by 3 blocks and failed by 2, while -3 is met by 3
            // and failed by 4.
            const int bound = row.value("coursenum").empty() ? 1 : TueUtils::toInt(row.value("coursenum"));
            const int blocks = bound >= 0 ? (fail ? bound - 1 : bound) : (fail ? 1 - bound : -bound);
            // Only the first listed course gets blocks, so a row naming several courses must be
            // satisfied by any one of them.
            p.classDays.set(TueUtils::split(cell, "|").front(), std::to_string(std::max(0, blocks)));
        } else if (key == "task" || key == "flag") {
            // To meet the cell every listed id is added; to fail it none is.
            if (!fail)
                for (const std::string& id : TueUtils::split(cell, "|"))
                    (key == "task" ? p.seenEvents : p.monthFlags).push_back(id);
        } else if (key == "never") {
            // Nothing is needed to meet this cell, since the seen list started empty. One listed
            // event is enough to fail it.
            if (fail) p.seenEvents.push_back(TueUtils::split(cell, "|").front());
        } else {
            // A column named after a person is read from favour, any other one from the
            // attributes.
            Dict& values = TueUtils::containsString(Player::favourKeys(), key) ? p.favour : p.attributes;
            // Sits exactly on the limit, or one step past it when failing: 20 asks for at least 20
            // and is failed with 19, while -20 allows at most 20 and is failed with 21.
            const int have = v >= 0 ? (fail ? v - 1 : v) : (fail ? 1 - v : -v);
            values.set(key, std::to_string(std::max(0, have)));
        }
    }
}

TEST_F(HubRulesTest, EveryRowOfTheTalkTableDecidesItsTalk) {
    const std::vector<Dict> table = talkTable();
    // The loop below would pass without checking anything if the table were empty, so a file that
    // was not found has to stop the test here.
    ASSERT_FALSE(table.empty()) << "content/tables/talk.csv";
    for (const Dict& row : table) {
        const int num = TueUtils::toInt(row.value("num"));
        const GroupPlace place = placeOf(groupOf(row));
        Player p;
        meet(p, row);
        // Must hold before the loop below means anything: once the row is drawn with every cell
        // met, its absence there can only come from the one cell that fails.
        EXPECT_TRUE(holds(HubRules::talkList(place.topic, p, table), num))
            << "talk " << num << " is not drawn for a girl who meets its row";
        for (const auto& [key, cell] : row) {
            if (cell.empty() || key == "num" || key == "group" || key == "coursenum") continue;
            // A fresh record for each cell keeps the failures apart; reusing one would pile them
            // up and hide a cell that decides nothing.
            Player q;
            meet(q, row, key);
            EXPECT_FALSE(holds(HubRules::talkList(place.topic, q, table), num))
                << "talk " << num << " is drawn though " << key << " " << cell << " fails";
        }
    }
}

TEST_F(HubRulesTest, TalkTableJoinsGroupsAndFallsBackToEverydayTalks) {
    auto row = [](std::initializer_list<std::pair<const char*, const char*>> cells) {
        Dict d;
        for (const auto& c : cells) d.set(c.first, c.second);
        return d;
    };
    // Talk 212 belongs to group 211 by its id, while 14300 and 14301 join it through the group
    // column. Ids of a group without a row here, such as 211 and 213, have no condition and stay
    // in the list. All five talks of group 221 depend on man3, so that group can end up empty.
    const std::vector<Dict> table = {
        row({{"num", "212"}, {"course", "5"}}),
        row({{"num", "14300"}, {"group", "211"}, {"course", "36"}, {"coursenum", "3"}}),
        row({{"num", "14301"}, {"group", "211"}}),
        row({{"num", "221"}, {"man3", "1"}}),
        row({{"num", "222"}, {"man3", "1"}}),
        row({{"num", "223"}, {"man3", "1"}}),
        row({{"num", "224"}, {"man3", "1"}}),
        row({{"num", "225"}, {"man3", "1"}}),
    };
    Player p;
    fill(p, {1, 4, 1, 12});
    p.attributes.set("sin", "0");
    EXPECT_EQ("211|213|214|215|14301", HubRules::talkList(2, p, table))
        << "no block of 算学, none at the farm";
    // Puts both courses exactly on their minimum, one block by default and three by coursenum. The
    // joined talks follow the group's own five in the list.
    p.classDays.set("5", "1");
    p.classDays.set("36", "3");
    EXPECT_EQ("211|212|213|214|215|14300|14301", HubRules::talkList(2, p, table));
    EXPECT_EQ("201|202|203|204|205", HubRules::talkList(3, p, table))
        << "no talk of topic 3 fits: everyday talks";
    p.favour.set("man3", "1");
    EXPECT_EQ("221|222|223|224|225", HubRules::talkList(3, p, table));
    // The fallback is for a topic whose talks all fail; a topic without any group still gives an
    // empty list.
    EXPECT_EQ("", HubRules::talkList(4, p, table));
}

}  // namespace
