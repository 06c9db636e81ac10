/*
 * Checks the record of the numbers a month began with, against which its changes are listed. A
 * snapshot of the player is turned into text, stored under one key and read back; when the stored
 * text is no record, the current numbers serve instead. The player and the stored record are
 * shared state, so the tests set coins before or after the call that takes the snapshot to tell
 * the two apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "foundation/BoPoint.h"
#include "state/GameState.h"
#include "state/MonthEnd.h"
#include "state/MonthOpening.h"
#include "state/Player.h"

namespace {

using Change = MonthOpening::Change;

class MonthOpeningTest : public DataDirTest {
  protected:
    void SetUp() override {
        DataDirTest::SetUp();
        player = &GameState::player();
        player->newGameFile();
        player->newWorld();
        player->coins = 1000;
    }
    // Starting from a real snapshot keeps the month and the length of the attribute list valid;
    // then each attribute is zeroed and the named ones are set. A misspelt key matches nothing and
    // silently stays 0.
    MonthOpening::Values values(int coins, std::vector<std::pair<std::string, int>> attributes) const {
        MonthOpening::Values v = MonthOpening::of(*player);
        v.coins = coins;
        for (int& a : v.attributes) a = 0;
        for (const auto& [key, value] : attributes)
            for (size_t i = 0; i < Player::attributeKeys().size(); ++i)
                if (Player::attributeKeys()[i] == key) v.attributes[i] = value;
        return v;
    }

    Player* player = nullptr;
};

}  // namespace

TEST_F(MonthOpeningTest, ChangesListWhatMovedInTheAttributeOrderThenTirednessThenMoney) {
    // Coins and tired are put first on purpose, so that a plain walk through this list would give
    // the wrong order.
    const std::vector<std::string> order = {"coins", "tired", "feel", "iq", "physical_power"};
    struct Case {
        const char* what;
        MonthOpening::Values start, now;
        std::vector<Change> lines;
    };
    const Case cases[] = {
        {"nothing moved", values(100, {{"iq", 5}}), values(100, {{"iq", 5}}), {}},
        {"a change of 0 has no line",
         values(100, {{"iq", 5}, {"feel", 3}}),
         values(90, {{"iq", 5}, {"feel", 4}}),
         {{"feel", 1}, {"coins", -10}}},
        {"tiredness and money come last, whatever the list says",
         values(3000, {{"tired", 1}, {"physical_power", 50}}),
         values(2790, {{"tired", 10}, {"physical_power", 51}}),
         {{"physical_power", 1}, {"tired", 9}, {"coins", -210}}},
        {"keys the list does not name are not shown",
         values(0, {{"magic", 1}}),
         values(0, {{"magic", 9}}),
         {}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.lines, MonthOpening::changes(c.start, c.now, order)) << c.what;
}

TEST_F(MonthOpeningTest, TextsThatAreNoRecordAreRefusedAndTheMonthCountsFromNow) {
    MonthOpening::Values read;
    const std::string whole = MonthOpening::encode(MonthOpening::of(*player));
    EXPECT_TRUE(MonthOpening::decode(whole, read));
    EXPECT_EQ(whole, MonthOpening::encode(read));
    // The texts with "x" and 99999999999 have the full 15 fields and are bad in the third alone:
    // one is no number, the other exceeds 32 bits. The others are empty, too short or one field
    // too long.
    for (const std::string& bad :
         std::vector<std::string>{"", "1,1", "1,1,x,0,0,0,0,0,0,0,0,0,0,0,0", whole + ",7",
                                  "1,1,99999999999,0,0,0,0,0,0,0,0,0,0,0,0"})
        EXPECT_FALSE(MonthOpening::decode(bad, read)) << bad;

    // Written straight to storage, past encode, so forMonth meets a text that decode refuses and
    // falls back to the 640 coins of now.
    BoPoint::saveStringFromXML("not a record", MonthOpening::kKey);
    player->coins = 640;
    EXPECT_EQ(640, MonthOpening::forMonth(*player).coins);
}

TEST_F(MonthOpeningTest, TheOpeningKeptIsTheOneOfThePlayersMonth) {
    MonthOpening::ensure(*player);
    player->coins = 700;
    MonthOpening::ensure(*player);  // the same month: kept as it began
    EXPECT_EQ(1000, MonthOpening::forMonth(*player).coins);

    // The month's end opens the next month with the numbers it ends on.
    MonthEnd::moveToNextMonth();
    // Changed after the month has moved on, so reading 700 below proves the new opening was taken
    // at the move and not at the first look.
    player->coins = 650;
    EXPECT_EQ(2, MonthOpening::forMonth(*player).month);
    EXPECT_EQ(700, MonthOpening::forMonth(*player).coins);

    // Forgotten (a new playthrough), the month opens anew on the next screen.
    player->newGameFile();
    MonthOpening::clear();
    player->coins = 300;
    // With the old record cleared, ensure takes a new one from the 300 coins set just before.
    MonthOpening::ensure(*player);
    EXPECT_EQ(300, MonthOpening::forMonth(*player).coins);
}
