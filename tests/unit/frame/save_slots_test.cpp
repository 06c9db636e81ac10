/*
 * Covers the save slots, the growth history kept beside them and the scale of the growth chart.
 * Slot 0 is the running game and 1 to 3 are the ones a player saves to; each slot's text is stored
 * under its number followed by FileString, while the histories of all slots share one text under
 * GrowthHistory::kKey. The world record, which holds the coins, is separate, and copying slots
 * must not change it. Slot and history have to move together, so a failed load may change neither.
 */
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "foundation/BoPoint.h"
#include "screens/month/GrowthChartLayer.h"
#include "state/GrowthHistory.h"
#include "state/Player.h"
#include "state/SaveSlots.h"

namespace {

class SaveSlotsTest : public DataDirTest {
  protected:
    void SetUp() override {
        DataDirTest::SetUp();
        // The interface texts the rows use; the others are placeholders.
        std::string plist = "<?xml version=\"1.0\"?><plist version=\"1.0\"><array>";
        // These fill indexes 0 to 60, so the three texts added next land on 61, 62 and 63.
        for (int i = 0; i < 61; ++i) plist += "<string>t" + std::to_string(i) + "</string>";
        plist += "<string>空</string><string>第{Y}年{M}月</string><string>{NAME}　{AGE}岁</string>";
        plist += "</array></plist>";
        writeFile("RBS.plist", plist);
        player = new Player();
        player->newGameFile();
        player->newWorld();
    }
    void TearDown() override {
        player->release();
        DataDirTest::TearDown();
    }

    // A running game at a month, saved as the game saves at a month's end.
    void playTo(int year, int month, const char* name) {
        player->year = year;
        player->month = month;
        player->kidName = name;
        // The iq value carries the date, so a record shows which month it came from: year 2, month
        // 5 gives 205. It is set before noteMonthEnd, which records the player as it stands.
        player->attributes.set("iq", std::to_string(year * 100 + month));
        GrowthHistory::noteMonthEnd(*player);
        player->saveProfile();
    }

    Player* player = nullptr;
};

// Builds a history record with every attribute at 0 except iq, which sits at index 1. The age
// follows the year, so year 1 gives 12.
GrowthHistory::Month month(int year, int m, int iq = 0) {
    GrowthHistory::Month r;
    r.year = year;
    r.month = m;
    r.age = 11 + year;
    r.values.assign(Player::attributeKeys().size(), 0);
    r.values[1] = iq;
    return r;
}

}  // namespace

TEST_F(SaveSlotsTest, RowsShowTheDateNameAndAgeOrEmpty) {
    player->kidName = "阿花";
    player->year = 3;
    player->month = 11;
    player->age = 14;
    const std::string valid = player->slotString();
    // Text that does not read as a whole slot shows the empty wording on both lines, never a
    // half-filled row. Year 3 and month 11 fill {Y} and {M}; a month of 13 rejects the whole text.
    struct Case {
        std::string text;
        std::string date, name;
    } cases[] = {
        {valid, "第3年11月", "阿花　14岁"},
        {"", "空", "空"},
        {"garbage", "空", "空"},
        {"0>妈妈>阿花>金牛>1", "空", "空"},                        // cut short before the calendar
        {"0>妈妈>阿花>金牛>1>0>0>1>12>1>1>-1>-1>0", "空", "空"},   // no calendar
        {"0>妈妈>阿花>金牛>1>2>13>1>12>1>1>-1>-1>0", "空", "空"},  // month out of range
    };
    for (const Case& c : cases) {
        const SaveSlots::Summary s = SaveSlots::summarize(c.text);
        EXPECT_EQ(SaveSlots::dateLine(s), c.date) << c.text;
        EXPECT_EQ(SaveSlots::nameLine(s), c.name) << c.text;
    }
}

TEST_F(SaveSlotsTest, SavingKeepsTheMomentAndTheHistoryInItsOwnSlot) {
    playTo(2, 5, "阿花");
    ASSERT_TRUE(SaveSlots::save(2, *player));
    EXPECT_EQ(BoPoint::loadStringFromXML("2FileString"), player->slotString());
    EXPECT_TRUE(SaveSlots::summary(1).empty);
    EXPECT_TRUE(SaveSlots::summary(3).empty);
    EXPECT_EQ(GrowthHistory::load(2), GrowthHistory::load(0));
    const std::string world = BoPoint::loadStringFromXML("clothesString");

    // Slot 0 is the running game, and 4 and -1 are outside the range, so all three are refused.
    for (int slot : {0, 4, -1}) EXPECT_FALSE(SaveSlots::save(slot, *player)) << slot;
    EXPECT_EQ(BoPoint::loadStringFromXML("clothesString"), world);  // slots never touch the world
}

TEST_F(SaveSlotsTest, LoadingReplacesTheRunningGameAndItsHistory) {
    playTo(2, 5, "阿花");
    ASSERT_TRUE(SaveSlots::save(1, *player));
    playTo(4, 8, "小红");
    player->coins = 77;
    player->saveWorldProfile();

    ASSERT_TRUE(SaveSlots::load(1, *player));
    EXPECT_EQ(player->year, 2);
    EXPECT_EQ(player->month, 5);
    EXPECT_EQ(player->kidName.str(), "阿花");
    EXPECT_EQ(player->coins, 77);  // the world stays
    // Loading also overwrites the stored running game, not just the player in memory.
    EXPECT_EQ(BoPoint::loadStringFromXML("0FileString"), BoPoint::loadStringFromXML("1FileString"));
    const GrowthHistory::Months history = GrowthHistory::load(0);
    ASSERT_FALSE(history.empty());
    // A date counts months as year * 12 + month, so year 2, month 5 is 29. The 205 below shows
    // that the record came from the slot; the replaced game's last record held 408.
    EXPECT_EQ(history.back().date(), 2 * 12 + 5);
    EXPECT_EQ(history.back().values[1], 205);
}

TEST_F(SaveSlotsTest, AnEmptySlotOrAFailedWriteLeavesTheRunningGame) {
    playTo(3, 2, "阿花");
    const std::string running = BoPoint::loadStringFromXML("0FileString");
    EXPECT_FALSE(SaveSlots::load(3, *player));
    EXPECT_EQ(logCount("load slot 3: the slot is empty"), 1);
    EXPECT_EQ(BoPoint::loadStringFromXML("0FileString"), running);

    // A slot too big for the disk that is left: the copy into the running game fails whole.
    for (int m = 1; m <= 12; ++m) playTo(5, m, "小红");
    ASSERT_TRUE(SaveSlots::save(2, *player));
    // Pads the slot with 65536 characters so that copying it needs more room than the page limit
    // set below allows.
    BoPoint::saveStringFromXML(player->slotString() + ">" + std::string(64 << 10, '1'), "2FileString");
    player->kidName = "阿花";
    player->year = 3;
    player->month = 2;
    player->saveProfile();
    // The running game gets a history unlike the slot's, so a load that copied only one of the two
    // would be noticed.
    GrowthHistory::store(0, GrowthHistory::Months{month(3, 2)});
    const std::string runningNow = BoPoint::loadStringFromXML("0FileString");
    const std::string historyNow = BoPoint::loadStringFromXML(GrowthHistory::kKey);
    eng::UserDefault::instance().limitPages(1);
    EXPECT_FALSE(SaveSlots::load(2, *player));
    eng::UserDefault::instance().limitPages(0);
    EXPECT_EQ(BoPoint::loadStringFromXML("0FileString"), runningNow);
    EXPECT_EQ(BoPoint::loadStringFromXML(GrowthHistory::kKey), historyNow);
    EXPECT_EQ(player->kidName.str(), "阿花");
}

TEST(GrowthHistory, EncodingRoundTripsAndDropsWhatIsNotARecord) {
    GrowthHistory::Slots slots;
    slots[0] = {month(1, 1), month(1, 2, 30)};
    slots[2] = {month(3, 4, 999)};
    const std::string text = GrowthHistory::encode(slots);
    EXPECT_EQ(GrowthHistory::decode(text), slots);
    // A record is slot=year,month,age and then the attributes. "0=1,1,12" takes 8 characters and
    // eleven of the ",0" pairs fill the rest of the 30.
    EXPECT_EQ(text.substr(0, 30), "0=1,1,12,0,0,0,0,0,0,0,0,0,0,0");

    // Broken records are expected here, so their log lines go to a sink that drops them.
    eng::Log::setSink([](const std::string&) {});
    const std::string zeros = ",0,0,0,0,0,0,0,0,0,0,0,0";  // twelve attributes
    // A record needs a numeric slot, three date fields and exactly twelve attributes.
    // zeros.substr(2) drops one ",0", so a value written in its place keeps the count at twelve.
    const std::string broken[] = {
        "",
        "x",
        "0=",
        "=1,1,12" + zeros,
        "a=1,1,12" + zeros,
        "0=1,1" + zeros,            // no age
        "0=1,1,12" + zeros + ",0",  // one attribute too many
        "0=1,1,12,x" + zeros.substr(2),
    };
    for (const std::string& t : broken) {
        const GrowthHistory::Slots got = GrowthHistory::decode(t);
        // A slot entry without months is acceptable; what must not appear is a record made from
        // broken text.
        for (const auto& [slot, months] : got) EXPECT_TRUE(months.empty()) << t;
    }
    // A broken record leaves the good ones beside it.
    const GrowthHistory::Slots mixed =
        GrowthHistory::decode("0=1,1,12" + zeros + "/junk/1,2,12,5" + zeros.substr(2) + ">1=zz");
    // Records are separated by "/" and slots by ">", so "junk" is lost alone and slot 0 keeps its
    // two good months.
    ASSERT_EQ(mixed.at(0).size(), 2u);
    EXPECT_EQ(mixed.at(0)[1].values[0], 5);
    eng::Log::setSink(nullptr);
}

TEST(GrowthHistory, ANoteReplacesItsMonthAndWhatCameAfter) {
    // Noting a month removes records of the same or a later date and then appends the new one.
    // With dates 13, 30 and 37, a note for year 1, month 1 leaves just 13. December of year 1 is
    // 24 and the next January 25, so a year's end leaves no gap.
    struct Case {
        const char* what;
        GrowthHistory::Months before;
        GrowthHistory::Month note;
        std::vector<int> dates;
    } cases[] = {
        {"appends", {month(1, 1), month(1, 2)}, month(1, 3), {13, 14, 15}},
        {"replays a month", {month(1, 1), month(1, 2)}, month(1, 2, 9), {13, 14}},
        {"a new game", {month(1, 1), month(2, 6), month(3, 1)}, month(1, 1), {13}},
        {"year end", {month(1, 12)}, month(2, 1), {24, 25}},
    };
    for (Case& c : cases) {
        GrowthHistory::note(c.before, c.note);
        std::vector<int> dates;
        for (const auto& m : c.before) dates.push_back(m.date());
        EXPECT_EQ(dates, c.dates) << c.what;
        EXPECT_EQ(c.before.back(), c.note) << c.what;
    }
}

TEST_F(SaveSlotsTest, AGameSavedWithoutHistoryStartsItAtTheMonthLoaded) {
    player->year = 4;
    player->month = 7;
    player->saveProfile();
    EXPECT_FALSE(BoPoint::hasKey(GrowthHistory::kKey));
    GrowthHistory::start(*player);
    ASSERT_EQ(GrowthHistory::load(0).size(), 1u);
    EXPECT_EQ(GrowthHistory::load(0)[0].date(), 4 * 12 + 7);
    player->attributes.set("iq", "50");
    GrowthHistory::start(*player);  // the same month again: the month's record stays as it began
    // The second start finds a record for this month and keeps it, so iq is still 0 and not 50.
    EXPECT_EQ(GrowthHistory::load(0)[0].values[1], 0);
}

TEST(GrowthChart, TheValueAxisCoversTheLargestValueInHundreds) {
    // The largest value is rounded up to a full hundred and held between 100 and 1000: 101 gives
    // 200, 300 stays 300, and 5000 is cut to 1000. No months at all still gives 100.
    struct Case {
        std::vector<int> iq;
        int top;
    } cases[] = {{{}, 100}, {{0, 0}, 100}, {{40, 101}, 200}, {{300}, 300}, {{999}, 1000}, {{5000}, 1000}};
    for (const Case& c : cases) {
        GrowthHistory::Months months;
        for (size_t i = 0; i < c.iq.size(); ++i) months.push_back(month(1, static_cast<int>(i) + 1, c.iq[i]));
        EXPECT_EQ(GrowthChartLayer::axisTop(months), c.top) << c.top;
    }
}
