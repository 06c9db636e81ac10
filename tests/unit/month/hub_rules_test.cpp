// The hub's decisions on the player record: the order of the month-start checks, the talk events by
// topic, naughtiness and year, the tiredness check and the hospital's price.
#include <gtest/gtest.h>

#include <climits>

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

struct Calendar {
    int year, month, day, age;
};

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

TEST_F(HubRulesTest, MonthStartChecksInOrder) {
    struct Case {
        const char* what;
        Calendar calendar;
        StringArray flags, seen;
        int commented;
        M::Kind kind;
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
            EXPECT_EQ(std::string(c.picture) == "chunjie.png" ? "15" : "12", m.flag) << c.what;
        }
        if (c.kind == M::Event) {
            EXPECT_EQ(c.eventId, m.eventId) << c.what;
            EXPECT_EQ(c.picture, m.marker) << c.what;
        }
    }
}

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
        EXPECT_EQ(c.first ? std::to_string(c.first) + "|" + std::to_string(c.first + 1) + "|" +
                                std::to_string(c.first + 2) + "|" + std::to_string(c.first + 3) + "|" +
                                std::to_string(c.first + 4)
                          : std::string(),
                  HubRules::talkList(c.topic, p));
        for (long draw : {0L, 4L, 8L, 2147483647L}) {
            const int id = HubRules::talkEvent(c.topic, p, draw);
            EXPECT_EQ(c.first ? c.first + static_cast<int>(draw % 5) : 0, id) << "draw " << draw;
        }
    }
}

TEST_F(HubRulesTest, OnlyKindTalksOfTheFirstTopicCountAsSeen) {
    Player p;
    fill(p, {1, 1, 1, 12});
    p.attributes.set("sin", "99");
    EXPECT_TRUE(HubRules::talkRecordsSeen(1, p));
    EXPECT_FALSE(HubRules::talkRecordsSeen(2, p));
    p.attributes.set("sin", "100");
    EXPECT_FALSE(HubRules::talkRecordsSeen(1, p));
}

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

}  // namespace
