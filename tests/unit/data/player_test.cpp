/*
 * Checks how a player record is written to text, read back and changed by play. The record is kept
 * as two strings parted by ">": a slot string of 28 items for one game and a world string of 20
 * for what is kept beside it; lists and dictionaries sit inside an item, parted by "," and "/".
 * The tests begin with those containers and go on to whole strings, to short or damaged ones, and
 * to rewards merged into the values. Many take a string from a fresh record, cut or replace items
 * by index and parse the result, so they depend on the order of the items.
 */
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "foundation/BoPoint.h"
#include "foundation/TueUtils.h"
#include "state/Player.h"

namespace {

// A player record that lives for one test.
struct PlayerHolder {
    // The holder owns the reference that new gives and drops it with release(), also when a failed
    // ASSERT leaves the test early. Two holders must not share a record, or it would be released
    // twice.
    PlayerHolder() : p(new Player()) {}
    ~PlayerHolder() { p->release(); }
    Player* operator->() const { return p; }
    Player& operator*() const { return *p; }
    Player* p;
};

// Writes the first count items back as one string. A count below the full number gives the shape
// of an older save: with 28 items, a count of 26 leaves out items 26 and 27. A count past the end
// stops at the last item.
std::string join(const StringArray& items, size_t count) {
    std::string out;
    for (size_t i = 0; i < count && i < items.size(); ++i) out += (i ? ">" : "") + items[i];
    return out;
}

}  // namespace

// Key order matters because dictionaries are saved in it. Setting "a" again turns a, b, c into b,
// c, a, while setInPlace changes "b" where it stands and appends "d" because that key is new.
TEST(OrderedDict, SetMovesAnExistingKeyToTheEndAndSetInPlaceDoesNot) {
    Dict d;
    d.set("a", "1");
    d.set("b", "2");
    d.set("c", "3");
    d.set("a", "4");
    EXPECT_EQ(d.keys(), (StringArray{"b", "c", "a"}));
    d.setInPlace("b", "5");
    d.setInPlace("d", "6");
    EXPECT_EQ(d.keys(), (StringArray{"b", "c", "a", "d"}));
    EXPECT_EQ(d.value("b"), "5");
    EXPECT_EQ(d.value("zz", "none"), "none");
    EXPECT_TRUE(d.erase("c"));
    EXPECT_FALSE(d.contains("c"));

    Dict copy = d;  // copies keep order and stay independent
    copy.set("b", "7");
    EXPECT_EQ(copy.keys(), (StringArray{"a", "d", "b"}));
    EXPECT_EQ(d.keys(), (StringArray{"b", "a", "d"}));
}

// The leading number marks the kind, 100 for an array and 200 for a dictionary, and is not an
// entry itself. An empty container is therefore saved as the mark alone, which keeps its item from
// being empty.
TEST(PlayerEncoding, ContainersSaveAndLoadInOrder) {
    EXPECT_EQ(Player::saveArray({}), "100");
    EXPECT_EQ(Player::saveArray({"7", "12"}), "100,7,12");
    Dict ab;
    ab.set("a", "1");
    ab.set("b", "2");
    EXPECT_EQ(Player::saveDict(ab), "200,a/1,b/2");
    EXPECT_EQ(Player::saveDict(Dict()), "200");

    // The stale entry shows that loading replaces what the container held instead of adding to it.
    StringArray array = {"stale"};
    Player::loadArray(array, "100");
    EXPECT_TRUE(array.empty());
    Player::loadArray(array, "100,7,,12,");
    EXPECT_EQ(array, (StringArray{"7", "12"}));

    Dict back;
    back.set("stale", "x");
    Player::loadDict(back, "200,b/2,a/1");
    EXPECT_EQ(back.keys(), (StringArray{"b", "a"}));
    EXPECT_EQ(back.value("a"), "1");
}

// The delimiters are a set of single characters, not one separator string: "a/b,c" is cut at the
// comma as well as at the slash. Runs of delimiters and those at either end yield no tokens.
TEST(PlayerEncoding, SplitDropsEmptyTokens) {
    struct Case {
        const char* text;
        const char* delimiters;
        StringArray tokens;
    } cases[] = {
        {">>a>>b>", ">", {"a", "b"}},
        {"", ">", {}},
        {"a/b,c", ",/", {"a", "b", "c"}},
        {"abc", ">", {"abc"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Player::split(c.text, c.delimiters), c.tokens) << c.text;
}

// "iq" lacks a value and "/5" lacks a key, so both are passed over. "glamour/3/9" has a part too
// many; it keeps 3 and the 9 is dropped.
TEST(PlayerEncoding, DictEntriesWithoutAValueAreSkipped) {
    Dict d;
    Player::loadDict(d, "200,iq,/5,glamour/3/9,force/2");
    EXPECT_EQ(d.keys(), (StringArray{"glamour", "force"}));
    EXPECT_EQ(d.value("glamour"), "3");
}

// The characters ">", "," and "/" part the items of a save, so they are taken out on assignment.
// If nothing is left, as with ">,/", the text given at construction stands in; a space is kept.
TEST(SaveText, SeparatorsAreCleanedAndEmptyNamesFallBack) {
    struct Case {
        const char* set;
        const char* stored;
    } cases[] = {
        {"小红", "小红"}, {"小>红", "小红"}, {"a,b/c", "abc"}, {"", "小养"}, {">,/", "小养"}, {"a b", "a b"},
    };
    for (const Case& c : cases) {
        SaveText name("小养");
        name = c.set;
        EXPECT_EQ(name.str(), c.stored) << c.set;
    }
}

class PlayerTest : public DataDirTest {};

TEST_F(PlayerTest, FirstRunWritesSoundDefaultsAndSavesNothing) {
    // "playerInfo" is the flag that tells a saved profile exists. It is read before and after the
    // construction, as making a record sets the sound defaults but must not make it look as if a
    // game had been saved.
    EXPECT_FALSE(BoPoint::loadBoolFromXML("playerInfo"));
    PlayerHolder p;
    EXPECT_TRUE(BoPoint::loadBoolFromXML("ismusic"));
    EXPECT_TRUE(BoPoint::loadBoolFromXML("iseffect"));
    EXPECT_FALSE(BoPoint::loadBoolFromXML("playerInfo"));
    EXPECT_TRUE(p->ownedItems.empty());
}

TEST_F(PlayerTest, NewGameSlotStringStartsWithTheStartingValues) {
    PlayerHolder p;
    p->slotIndex = 0;
    p->newGameFile();
    StringArray items = TueUtils::split(p->slotString(), ">");
    // This has to stop the test when it fails, because the checks below index up to item 27.
    ASSERT_EQ(items.size(), 28u);
    EXPECT_EQ(join(items, 14), "0>妈妈>小养>金牛>1>1>1>1>12>1>1>-1>-1>0");
    EXPECT_EQ(items[14],
              "200,physical_power/50.000000,iq/0.000000,force/0.000000,magic/0.000000,glamour/0.000000,"
              "temperament/0.000000,thoughtfulness/0.000000,sin/0.000000,tired/0.000000,morality/0.000000,"
              "popularity/0.000000,feel/0.000000");
    EXPECT_EQ(items[15],
              "200,boy1/0.000000,gril2/0.000000,man3/0.000000,man4/0.000000,man5/0.000000,man6/0.000000,"
              "man7/0.000000,man8/0.000000,man9/0.000000");
    EXPECT_EQ(items[16],
              "200,1/1,5/1,9/1,13/1,17/1,21/1,25/1,33/1,36/1,51/1,52/1,53/1,999/1,998/1,"
              "29/0,34/0,38/0,40/0,42/0,44/0,46/0");
    EXPECT_EQ(items[18], "100");
    EXPECT_EQ(items[19], "200,headDressing/0,nowDressing/76,hairtop/183,hairback/195");
    for (size_t i : {20, 23, 24, 25, 26}) EXPECT_EQ(items[i], "100") << i;
    EXPECT_EQ(items[21], "200");
    EXPECT_EQ(items[27], "200") << "no outing yet";
}

TEST_F(PlayerTest, NewWorldStartingValues) {
    PlayerHolder p;
    p->newWorld();
    EXPECT_EQ(p->worldString(),
              "0>100,76,77,78,106,107,108,183,195,206,218,229,238,252,253,254,255,248,249,250,251"
              ">3000>0>2>1>0>100>100>100>100>100>0>100,dance>0>0>0>100>0>200");
}

// Saving writes both strings. The new record has the world fields at once, but the slot fields,
// such as the name and the favours, come with loadProfile, so the world is checked before that
// call.
TEST_F(PlayerTest, SaveAndLoadKeepValuesAndDictionaryOrder) {
    {
        PlayerHolder p;
        p->newGameFile();
        p->newWorld();
        p->kidName = "小花";
        p->favour.set("boy1", "3.000000");  // moved to the end
        p->seenEvents = {"2", "101"};
        p->coins = 1234;
        p->albumCg1 = {"3"};
        p->saveProfile();
    }
    EXPECT_TRUE(BoPoint::loadBoolFromXML("playerInfo"));
    EXPECT_NE(BoPoint::loadStringFromXML("0FileString"), "");
    EXPECT_EQ(logCount("save profile"), 1);

    PlayerHolder loaded;  // the world loads at construction
    EXPECT_EQ(loaded->coins, 1234);
    EXPECT_EQ(loaded->albumCg1, StringArray{"3"});
    EXPECT_EQ(loaded->worldFlags, StringArray{"dance"});
    loaded->loadProfile();
    EXPECT_EQ(loaded->kidName.str(), "小花");
    EXPECT_EQ(loaded->age, 12);
    EXPECT_EQ(loaded->favour.keys().back(), "boy1");
    // boy1 was the first favour until it was set again, so gril2 now leads. This fails if loading
    // sorts the keys or puts them back in their starting order.
    EXPECT_EQ(loaded->favour.keys().front(), "gril2");
    EXPECT_EQ(loaded->seenEvents, (StringArray{"2", "101"}));

    // Loading must leave the stored text as it was, so a second record read from it writes the
    // same two strings.
    PlayerHolder again;
    again->loadProfile();
    EXPECT_EQ(again->slotString(), loaded->slotString());
    EXPECT_EQ(again->worldString(), loaded->worldString());
}

// Saves written by earlier builds: each item read into its own field and written back byte for byte.
TEST_F(PlayerTest, SavedStringsOfEveryItemLoadIntoTheirFieldsAndWriteBackTheSame) {
    // The dress item has hairtop but no hairback and still has to come back unchanged, so a
    // missing hairback alone is not filled in. The owned items of the world string include 183,
    // which keeps the default hair from being added to them.
    const std::string slot =
        "0>娘亲>小芽>双子>1>3>5>7>14>2>9>1>2>704>200,iq/120,feel/30>200,boy1/3,man4/1>200,1/2>200,1/10>"
        "100,5,16>200,nowDressing/76,hairtop/183>100,f1>200,boy1/3-5>200,buycloth/1>100,300>100,9>100,76>"
        "100,184,185>200,4/3,2/5";
    const std::string world =
        "0>100,300,183,195,206,218,229,238>4321>0>2>1>1>100,701>100,7,8>100,3>100,1>100,10>0>100,w1>3>1>0>"
        "100,7>701>200,12/5";
    PlayerHolder p;
    p->parseSlotString(slot);
    p->parseWorldString(world);
    EXPECT_EQ(p->slotString(), slot);
    EXPECT_EQ(p->worldString(), world);
    // Writing back the same text would not notice two fields swapped in both directions, so the
    // fields are also read by name. Small numbers are run together: year 3, month 5, day 7 and age
    // 14 give "35714".
    struct Case {
        const char* field;
        std::string have, want;
    } cases[] = {
        {"callName", p->callName.str(), "娘亲"},
        {"starSign", p->starSign.str(), "双子"},
        {"year month day age",
         std::to_string(p->year) + std::to_string(p->month) + std::to_string(p->day) + std::to_string(p->age),
         "35714"},
        {"endingSeen", std::to_string(p->endingSeen), "704"},
        {"favour man4", p->favour.value("man4"), "1"},
        {"seenEvents", Player::saveArray(p->seenEvents), "100,5,16"},
        {"talkDates", p->talkDates.value("boy1"), "3-5"},
        {"shopHair", Player::saveArray(p->shopHair), "100,184,185"},
        {"placeVisits", Player::saveDict(p->placeVisits), "200,4/3,2/5"},
        {"coins", std::to_string(p->coins), "4321"},
        {"coinRate", std::to_string(p->coinRate), "2"},
        {"albumCg1", Player::saveArray(p->albumCg1), "100,7,8"},
        {"missionsDone", Player::saveArray(p->missionsDone), "100,10"},
        {"worldFlags", Player::saveArray(p->worldFlags), "100,w1"},
        {"shareCount", std::to_string(p->shareCount), "3"},
        {"followFlag attendShared", std::to_string(p->followFlag) + std::to_string(p->attendShared), "10"},
        {"lastEnding", std::to_string(p->lastEnding), "701"},
        {"seenLines", p->seenLines.value("12"), "5"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.have, c.want) << c.field;
}

TEST_F(PlayerTest, OlderSlotStringsGetStoreHairForTheAgeGroup) {
    struct Case {
        int age;
        StringArray hair;
    } cases[] = {
        {12, {"184", "185", "186", "187", "197", "198", "199"}},
        {14, {"207", "208", "209", "210", "219", "220", "221"}},
        {17, {"230", "231", "232", "233", "239", "240", "241"}},
    };
    // Item 26 holds the store's hair. A string cut before it gets the list for the age, while one
    // that has it keeps what was saved. The marker 999 is in the saved item, and 5 is set in
    // between to show that the second parse really reads it.
    for (const Case& c : cases) {
        PlayerHolder p;
        p->newGameFile();
        p->age = c.age;
        p->shopHair = {"999"};
        StringArray items = TueUtils::split(p->slotString(), ">");
        p->parseSlotString(join(items, 26));  // no item 26
        EXPECT_EQ(p->shopHair, c.hair) << c.age;
        p->shopHair = {"5"};
        p->parseSlotString(join(items, 27));
        EXPECT_EQ(p->shopHair, StringArray{"999"}) << c.age;
    }
}

// A save from before the visits were counted loads with none, and counts from there in the order of
// the first visit; a visit taken back never goes below none.
TEST_F(PlayerTest, VisitsPerPlaceCountFromOlderSavesOn) {
    PlayerHolder p;
    p->newGameFile();
    // This count is put in first so that the parse of a string without item 27 has something to
    // clear; a leftover 3/9 would show in the next check.
    p->placeVisits.set("3", "9");
    StringArray items = TueUtils::split(p->slotString(), ">");
    p->parseSlotString(join(items, 27));
    EXPECT_EQ(Player::saveDict(p->placeVisits), "200");
    p->countPlaceVisit(4);
    p->countPlaceVisit(2);
    p->countPlaceVisit(4);
    p->countPlaceVisit(2, -1);
    p->countPlaceVisit(2, -1);
    p->countPlaceVisit(0);
    // Place 4 is counted twice. Place 2 goes to 1, back to 0, and stays there on the second step
    // down, keeping its entry. Place 0 is not counted at all.
    EXPECT_EQ(Player::saveDict(p->placeVisits), "200,4/2,2/0");
    p->parseSlotString(p->slotString());
    EXPECT_EQ(Player::saveDict(p->placeVisits), "200,4/2,2/0");
}

// With both hair entries gone, parsing puts in 183 and 195, the same pair a new game starts with.
TEST_F(PlayerTest, OldDressGainsDefaultHair) {
    PlayerHolder p;
    p->newGameFile();
    p->dress.erase("hairtop");
    p->dress.erase("hairback");
    p->parseSlotString(p->slotString());
    EXPECT_EQ(p->dress.value("hairtop"), "183");
    EXPECT_EQ(p->dress.value("hairback"), "195");
}

TEST_F(PlayerTest, OlderWorldStringsLoadWithDefaults) {
    PlayerHolder p;
    p->newWorld();
    // These two are set away from zero so that the zeros expected below prove a reset by the
    // parse, not a field left untouched.
    p->shareCount = 4;
    p->lastEnding = 705;
    StringArray items = TueUtils::split(p->worldString(), ">");
    // Thirteen items end just before worldFlags, which is item 13. Everything after it takes its
    // default, while coins and coinRate, items 2 and 4, are still read from the string.
    p->parseWorldString(join(items, 13));
    EXPECT_TRUE(p->worldFlags.empty());
    EXPECT_TRUE(p->sharedPhotos.empty());
    EXPECT_EQ(p->shareCount, 0);
    EXPECT_EQ(p->followFlag, 0);
    EXPECT_EQ(p->attendShared, 0);
    EXPECT_EQ(p->lastEnding, 0);
    EXPECT_EQ(p->coins, 3000);
    EXPECT_EQ(p->coinRate, 2);

    // Read rows came last: a world string of the version before has none, and they load back.
    p->seenLines.set("101", "f3");
    items = TueUtils::split(p->worldString(), ">");
    p->parseWorldString(join(items, 19));
    EXPECT_TRUE(p->seenLines.empty());
    p->parseWorldString(join(items, 20));
    EXPECT_EQ(p->seenLines.value("101"), "f3");
}

// Item 183 alone decides. The first list lacks it and gains all six default hair items at its end;
// the second has it and stays as it is, though the other five are missing.
TEST_F(PlayerTest, OwnedItemsWithoutDefaultHairGainIt) {
    PlayerHolder p;
    p->parseWorldString("0>100,76,77>10>0>2>1>0>100>100>100>100>100>0>100");
    EXPECT_EQ(p->ownedItems, (StringArray{"76", "77", "183", "195", "206", "218", "229", "238"}));
    p->parseWorldString("0>100,183,76>10>0>2>1>0>100>100>100>100>100>0>100");
    EXPECT_EQ(p->ownedItems, (StringArray{"183", "76"}));
}

// However little can be read, the record must keep usable names and hair and write a string of
// full length again. In the last slot string, "garbage" falls on the attributes and "200,x" on the
// favours, and neither holds a key with a value.
TEST_F(PlayerTest, MissingShortOrGarbledStringsNeverBreakTheRecord) {
    const char* slots[] = {
        "", "0", "0>爸爸", "0>a>b>c>x>y", ">>>>", "0>a>b>c>1>2>3>4>12>1>1>-1>-1>0>garbage>200,x"};
    for (const char* slot : slots) {
        PlayerHolder p;
        p->parseSlotString(slot);
        EXPECT_FALSE(p->kidName.empty()) << slot;
        EXPECT_FALSE(p->callName.empty()) << slot;
        EXPECT_TRUE(p->attributes.empty()) << slot;
        EXPECT_EQ(p->dress.value("hairtop"), "183") << slot;
        EXPECT_EQ(TueUtils::split(p->slotString(), ">").size(), 28u) << slot;
    }
    PlayerHolder named;
    // The string ends after item 3, so the names are read and startFlag falls to 0.
    named->parseSlotString("0>爸爸>小>红");
    EXPECT_EQ(named->callName.str(), "爸爸");
    EXPECT_EQ(named->startFlag, 0);

    // These cover an empty world, text where numbers belong, and a coin count too large for an
    // int. Each must still end with the default hair and 20 items.
    for (const char* world : {"", "0", "x>y>z", "0>100,5>9999999999999"}) {
        PlayerHolder p;
        p->parseWorldString(world);
        EXPECT_TRUE(TueUtils::containsString(p->ownedItems, "183")) << world;
        EXPECT_EQ(TueUtils::split(p->worldString(), ">").size(), 20u) << world;
    }
}

// A ">" left in the name would part it into two items and shift all that follow. The year at index
// 5 shows the later items are still in place, and the empty callName falls back to 妈妈.
TEST_F(PlayerTest, NamesWithSeparatorsKeepTheSlotStringInShape) {
    PlayerHolder p;
    p->newGameFile();
    p->kidName = "小>养";
    p->callName = "";
    p->starSign = "a/b,c";
    p->year = 3;
    StringArray items = TueUtils::split(p->slotString(), ">");
    ASSERT_EQ(items.size(), 28u);
    EXPECT_EQ(join(items, 6), "0>妈妈>小养>abc>1>3");
}

// The groups change at 14 and at 16. Age 19 is past the 18 that loading allows, but the last group
// has no upper end.
TEST_F(PlayerTest, AgeGroups) {
    struct Case {
        int age;
        int group;
    } cases[] = {{12, 1}, {13, 1}, {14, 2}, {15, 2}, {16, 3}, {19, 3}};
    PlayerHolder p;
    for (const Case& c : cases) {
        p->age = c.age;
        EXPECT_EQ(p->getAgeGroup(), c.group) << c.age;
    }
}

// Illness needs stamina strictly below tiredness, so equal values are not ill. They are compared
// as numbers with fractions, 50 against 50.5, and an empty tiredness counts as none.
TEST_F(PlayerTest, IllWhenStaminaIsBelowTiredness) {
    struct Case {
        const char* stamina;
        const char* tired;
        bool ill;
    } cases[] = {
        {"50", "50", false}, {"50.000000", "50.5", true}, {"50.5", "50", false}, {"0", "0.1", true},
        {"3", "", false},
    };
    PlayerHolder p;
    for (const Case& c : cases) {
        p->attributes.set("physical_power", c.stamina);
        p->attributes.set("tired", c.tired);
        EXPECT_EQ(p->isIll(), c.ill) << c.stamina << " " << c.tired;
    }
}

// The result is held within 0..999 and its fraction is dropped, not rounded: 997.5 + 5 gives 999,
// 12 - 20 gives 0 and 10 + 2.9 gives 12. An attribute the reward does not mention is made whole
// too, so 12.5 becomes 12.
TEST_F(PlayerTest, RewardsMergeIntoWholeAttributesFavoursAndCoins) {
    struct Case {
        const char* before;
        const char* change;  // nullptr: the reward lacks the key
        const char* after;
    } cases[] = {
        {"997.5", "5", "999"},   {"12", "-20", "0"},  {"50.000000", nullptr, "50"},
        {"12.5", nullptr, "12"}, {"10", "2.9", "12"}, {"10", "0", "10"},
    };
    PlayerHolder p;
    for (const Case& c : cases) {
        p->attributes.set("iq", c.before);
        Dict reward;
        if (c.change) reward.set("iq", c.change);
        p->mergeRewardValues(reward);
        EXPECT_EQ(p->attributes.value("iq"), c.after) << c.before << " + " << (c.change ? c.change : "none");
    }
}

TEST_F(PlayerTest, ChangedFavoursMoveToTheEndAndUnchangedOnesStay) {
    PlayerHolder p;
    p->newGameFile();
    p->coins = 100;
    Dict reward;
    reward.set("man3", "2.5");
    reward.set("coins", "-30");
    reward.set("name", "钢琴");
    p->mergeRewardValues(reward);
    // Favours keep their fraction and six decimals, unlike attributes. Of the favours, only man3
    // changes, so it alone moves to the end.
    EXPECT_EQ(p->favour.value("man3"), "2.500000");
    EXPECT_EQ(p->favour.keys(),
              (StringArray{"boy1", "gril2", "man4", "man5", "man6", "man7", "man8", "man9", "man3"}));
    // The reward's "name" is not a value of the record and must not turn up as a new attribute.
    // The attributes also keep their order, though the merge rewrites "50.000000" as "50".
    EXPECT_EQ(p->attributes.keys(), Player::attributeKeys());
    EXPECT_EQ(p->attributes.value("physical_power"), "50");
    EXPECT_EQ(p->coins, 70);
}

// Money is held within 0..999999999 after the sum: 40 - 100 gives 0 and no debt, and 999999990 +
// 100 stops at the top.
TEST_F(PlayerTest, MergedMoneyStaysWithinItsRange) {
    struct Case {
        int before;
        const char* change;
        int after;
    } cases[] = {
        {40, "-100", 0},
        {0, "-1", 0},
        {999999990, "100", 999999999},
        {5, "20", 25},
    };
    PlayerHolder p;
    for (const Case& c : cases) {
        p->coins = c.before;
        Dict reward;
        reward.set("coins", c.change);
        p->mergeRewardValues(reward);
        EXPECT_EQ(p->coins, c.after) << c.before << " + " << c.change;
    }
}

// A damaged reward table can hold any number: a change past ±100,000 is held there with a log line, and
// what it merges into stays within its own range (a favour within -999..999).
TEST_F(PlayerTest, RewardValuesPastTheirLimitAreHeldThere) {
    // Two limits apply in turn. The change is first held within ±100000, which is logged, and then
    // the result within the range of its field, which is not. So 5000 brings boy1 to 999 in
    // silence, 100001 for iq is logged, and 100000 is just allowed, giving 40 + 100000 = 100040
    // coins.
    struct Case {
        const char* key;
        const char* change;
        const char* after;  // the value in the record
        bool logged;
    } cases[] = {
        {"boy1", "-2147483648", "-999.000000", true},
        {"boy1", "5000", "999.000000", false},
        {"iq", "-2147483648", "0", true},
        {"iq", "100001", "999", true},
        {"coins", "-2147483648", "0", true},
        {"coins", "100000", "100040", false},
    };
    for (const Case& c : cases) {
        PlayerHolder p;
        p->newGameFile();
        p->coins = 40;
        Dict reward;
        reward.set(c.key, c.change);
        // Cleared after the new game is set up, so that the count covers the merge alone.
        logLines.clear();
        p->mergeRewardValues(reward);
        const std::string after = std::string(c.key) == "coins" ? std::to_string(p->coins)
                                  : std::string(c.key) == "iq"  ? p->attributes.value("iq")
                                                                : p->favour.value("boy1");
        EXPECT_EQ(after, c.after) << c.key << " " << c.change;
        EXPECT_EQ(logCount("reward value "), c.logged ? 1 : 0) << c.key << " " << c.change;
    }
}

TEST_F(PlayerTest, LoadedValuesOutsideTheirRangeAreClampedWithALineEach) {
    PlayerHolder fresh;
    fresh->newGameFile();
    fresh->newWorld();
    // Each case replaces one item in these otherwise sound strings, so any change or log line
    // comes from that item.
    const StringArray slot = TueUtils::split(fresh->slotString(), ">");
    const StringArray world = TueUtils::split(fresh->worldString(), ">");
    struct Case {
        bool inWorld;
        size_t item;
        const char* saved;
        const char* loaded;  // the item as saved back
        const char* logged;  // "" for no line
    };
    // The limits themselves are accepted, as year 7 shows. In a dictionary only the values out of
    // range are rewritten: 12.000000 stays as saved, while nan and abc become 0 and 1e400 becomes
    // the upper limit. The limit for classLevels depends on the key: 1 stops at 4, 34 at 2 and 33
    // at 1, while 52 may hold 7.
    const Case cases[] = {
        {false, 5, "2147483647", "7", "year=2147483647 is outside 1..7"},
        {false, 5, "0", "1", "year=0 is outside 1..7"},
        {false, 5, "7", "7", ""},
        {false, 6, "13", "12", "month=13 is outside 1..12"},
        {false, 6, "-4", "1", "month=-4 is outside 1..12"},
        {false, 7, "32", "31", "day=32 is outside 1..31"},
        {false, 8, "11", "12", "age=11 is outside 12..18"},
        {false, 8, "40", "18", "age=40 is outside 12..18"},
        {false, 14, "200,iq/nan,force/1e400,magic/-3,glamour/12.5,feel/abc",
         "200,iq/0,force/999,magic/0,glamour/12.5,feel/0", "attributes.iq=nan is outside 0..999"},
        {false, 14, "200,iq/1000", "200,iq/999", "attributes.iq=1000 is outside 0..999"},
        {false, 15, "200,boy1/12.000000,gril2/-1.000000", "200,boy1/12.000000,gril2/-1.000000", ""},
        {false, 15, "200,boy1/inf,gril2/5000", "200,boy1/999,gril2/999",
         "favour.boy1=inf is outside -999..999"},
        {false, 16, "200,1/2147483647", "200,1/4", "classLevels.1=2147483647 is outside 0..4"},
        {false, 16, "200,34/-3,33/2", "200,34/0,33/1", "classLevels.34=-3 is outside 0..2"},
        {false, 16, "200,5/3,52/7", "200,5/3,52/7", ""},
        {false, 17, "200,1/-20", "200,1/0", "classDays.1=-20 is outside 0..100000"},
        {true, 2, "1000000000", "999999999", "coins=1000000000 is outside 0..999999999"},
        {true, 2, "-5", "0", "coins=-5 is outside 0..999999999"},
        {true, 2, "999999999", "999999999", ""},
    };
    for (const Case& c : cases) {
        StringArray items = c.inWorld ? world : slot;
        items[c.item] = c.saved;
        // Cleared before the record is made, so a sound value must pass both construction and
        // parsing without a line.
        logLines.clear();
        PlayerHolder p;
        if (c.inWorld)
            p->parseWorldString(join(items, items.size()));
        else
            p->parseSlotString(join(items, items.size()));
        // The check goes through the saved form, so it covers what the next save would hold and
        // not just the field in memory.
        const StringArray back = TueUtils::split(c.inWorld ? p->worldString() : p->slotString(), ">");
        EXPECT_EQ(back[c.item], c.loaded) << c.saved;
        if (*c.logged) {
            ASSERT_FALSE(logLines.empty()) << c.saved;
            // Where an item has several bad values, the first line is the one compared: for
            // iq/nan,force/1e400 that is the line about iq.
            EXPECT_NE(logLines[0].find(c.logged), std::string::npos) << logLines[0];
            EXPECT_NE(logLines[0].find("saved value "), std::string::npos) << logLines[0];
        } else {
            EXPECT_TRUE(logLines.empty()) << c.saved << ": " << (logLines.empty() ? "" : logLines[0]);
        }
    }
}
