// The wardrobe: hair suits and backs with their marks, the attribute difference and its overlay, other
// age groups, and leaving from every stage.
#include <gtest/gtest.h>

#include <string>

#include "economy/EconomyTestSupport.h"
#include "input/KeyDispatcher.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "screens/character/clothesLayer.h"
#include "sprites/Sprite.h"
#include "state/GameState.h"
#include "text/Label.h"
#include "text/LabelAtlas.h"
#include "ui/MaskLayer.h"
#include "ui/PlayerSprite.h"
#include "ui/ScrollMenu.h"

namespace {

using economy_test::setRow;

// Makes a bare node with a tag, to pass as the sender to handlers that take the tab or the age
// group from it.
eng::Node* tagged(int tag) {
    eng::Node* node = eng::Node::create();
    node->setTag(tag);
    return node;
}

class WardrobeTest : public ::testing::Test {
  protected:
    // Some tests call this again by hand inside a loop, so it has to put back the age, the
    // possessions and the dress each time. Attributes are not set here; a test that compares them
    // sets its own.
    void SetUp() override {
        for (const char* name : {"cloth_78.png", "cloth_82.png", "toufa_229.png", "toufa_231.png",
                                 "toufa_238.png", "toufa_238_b.png", "head_254.png"})
            w.files.writePicture(name, 64, 64);
        w.files.writePicture("bg_wardrobe.png", 300, 960);
        // A row holds price and bonus side by side: negative coins are what the item costs, the
        // other keys are what wearing it adds.
        setRow("78", {{"coins", "-100"}, {"glamour", "2"}});
        setRow("82", {{"coins", "-400"}, {"glamour", "5"}});
        setRow("254", {{"coins", "-50"}, {"iq", "4"}, {"tired", "-2"}});
        p->age = 16;
        p->seenEvents = {"6", "39"};
        // Item 76 belongs to age group 1 and the others to group 3, the group of age 16. That
        // gives the tests something owned that cannot be worn now.
        p->ownedItems = {"78", "82", "229", "231", "238", "254", "76"};
        p->dress.set("nowDressing", "78");
        p->dress.set("hairtop", "229");
        p->dress.set("hairback", "238");
        p->dress.set("headDressing", "0");
    }
    // Tests put their rows, attributes and dress in place before calling this, so the wardrobe
    // opens on them. Half a second then passes to let it come up.
    void open() {
        wardrobe = clothesLayer::create();
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(wardrobe);
        eng::Director::instance().runWithScene(scene);
        story_test::advance(0.5f);
    }
    // Stage 3: the list of `tab` for age group `group`.
    void list(int tab, int group) {
        // The tab is chosen before the age group, because the list is built for the tab that is
        // up. Tabs are 1 for outfits, 2 for hair and 3 for head dresses; group 3 is sent as tag
        // 13.
        wardrobe->showsizeMenu(tagged(tab));
        wardrobe->initTheScrollview(tagged(10 + group));
    }
    // Gives null when the current list has no such item. The node belongs to the list, so a test
    // that changes tabs must hold it in a Ptr.
    eng::Node* item(int id) { return wardrobe->listMenu()->getChildByTag(id); }
    static void pressBack() {
        eng::Director::instance().keyDispatcher().dispatch(eng::KeyDispatcher::Key::Back);
        story_test::advance(1.0f / 60);
    }
    void wear(int id) { wardrobe->functionWear(item(id)); }
    // Attributes are stored as text such as "13.000000", so they are compared as numbers. A
    // missing one counts as 0.
    double attribute(const char* key) { return std::stod(p->attributes.value(key, "0")); }
    // This is also false when the item is not in the list, so a test for a missing mark should
    // make sure first that the item is there.
    bool marked(int id, int mark) { return item(id) && item(id)->getChildByTag(mark) != nullptr; }

    economy_test::World w;
    // Members are initialised in the order they are declared, so w has to stay above p.
    Player* p = w.player;
    clothesLayer* wardrobe = nullptr;
};

// Lists are split by age group, but a suit appears twice: 231 is among the tops of group 3 and in
// the list of suits.
TEST_F(WardrobeTest, OwnedItemsFallIntoTheirLists) {
    open();
    EXPECT_EQ((StringArray{"78", "82"}), wardrobe->clothes(3));
    EXPECT_EQ((StringArray{"76"}), wardrobe->clothes(1));
    EXPECT_EQ((StringArray{"229", "231"}), wardrobe->tops(3));
    EXPECT_EQ((StringArray{"238"}), wardrobe->backs(3));
    EXPECT_EQ((StringArray{"231"}), wardrobe->suits());
    EXPECT_EQ((StringArray{"254"}), wardrobe->headDresses(3));
}

// Hair top and back depend on each other. A suit removes the back, and leaving the suit by either
// piece must bring the other one with it. Record and marks are checked together, since the list
// stays open and its marks have to follow.
TEST_F(WardrobeTest, SuitsBacksAndTopsKeepHairAndMarksTogether) {
    open();
    list(2, 3);  // tops 229, 231, back 238, suit 231
    EXPECT_TRUE(marked(229, clothesLayer::kWornMark));
    EXPECT_TRUE(marked(238, clothesLayer::kWornBackMark));

    wear(231);  // the suit: no back
    EXPECT_EQ("231", p->dress.value("hairtop"));
    EXPECT_EQ("0", p->dress.value("hairback"));
    EXPECT_TRUE(marked(231, clothesLayer::kWornMark));
    EXPECT_FALSE(marked(238, clothesLayer::kWornBackMark));
    EXPECT_FALSE(marked(229, clothesLayer::kWornMark));

    wear(238);  // a back after the suit brings the plain top 229 back
    EXPECT_EQ("229", p->dress.value("hairtop"));
    EXPECT_EQ("238", p->dress.value("hairback"));
    EXPECT_TRUE(marked(229, clothesLayer::kWornMark));
    EXPECT_TRUE(marked(238, clothesLayer::kWornBackMark));
    EXPECT_FALSE(marked(231, clothesLayer::kWornMark));

    wear(231);
    wear(229);  // a plain top after the suit brings the back 238
    EXPECT_EQ("229", p->dress.value("hairtop"));
    EXPECT_EQ("238", p->dress.value("hairback"));
    EXPECT_TRUE(marked(238, clothesLayer::kWornBackMark));
    EXPECT_TRUE(marked(229, clothesLayer::kWornMark));
}

TEST_F(WardrobeTest, AttributesMoveByTheBonusDifferenceWithin0To999) {
    struct Case {
        const char* glamour;
        const char* after;
    };
    // 10 loses the 2 of outfit 78 and gains the 5 of 82, which makes 13. 998 would reach 1001 and
    // stops at 999.
    for (const Case& c : {Case{"10", "13.000000"}, Case{"998", "999.000000"}}) {
        SetUp();
        p->attributes.set("glamour", c.glamour);
        open();
        list(1, 3);
        wear(82);  // +5 in place of +2
        EXPECT_EQ(c.after, p->attributes.value("glamour"));
        EXPECT_EQ("82", p->dress.value("nowDressing"));
        // The reported change is 3 in both cases, also when the limit let only 1 through: it is
        // the difference between the rows, not what was really added.
        EXPECT_EQ((Dict{{"glamour", "3"}}), wardrobe->changes()) << "the price is no bonus";
        // One cell: the glamour icon (5th) and the digits 3.
        EXPECT_TRUE(economy_test::showsPicture(wardrobe, "att5_1.png"));
        // The overlay is the child added last, so looking only there keeps other numbers on the
        // screen out of the result.
        EXPECT_EQ((std::vector<std::string>{"3"}), economy_test::textsUnder(wardrobe->getChildren().back()));
        story_test::advance(1);
        EXPECT_FALSE(economy_test::showsPicture(wardrobe, "att5_1.png")) << "the overlay goes away";

        wear(82);  // the worn outfit again: nothing
        EXPECT_EQ(c.after, p->attributes.value("glamour"));
    }
}

TEST_F(WardrobeTest, ChangingBackAndForthLeavesEveryAttributeWhereItWas) {
    // Plain top 229 and back 238 are worn, so their bonuses are in the attributes.
    setRow("229", {{"iq", "1"}});
    // The suit gives 3 but takes the back's 2 and the top's iq with it: glamour goes from 10 to 11
    // and iq from 5 to 4. Leaving the suit adds both again and takes off the 3.
    setRow("231", {{"coins", "-820"}, {"glamour", "3"}});  // a suit
    setRow("238", {{"glamour", "2"}});
    p->attributes.set("glamour", "10");
    p->attributes.set("iq", "5");
    open();
    list(2, 3);
    // Four rounds make a small error add up until it shows. Even rounds leave the suit by the back
    // 238, odd ones by the top 229, so both ways must restore the same totals.
    for (int round = 0; round < 4; ++round) {
        wear(231);  // the suit alone: +3, without the top's iq and the back's glamour
        EXPECT_EQ(11, attribute("glamour")) << "round " << round;
        EXPECT_EQ(4, attribute("iq")) << "round " << round;
        EXPECT_EQ((Dict{{"iq", "-1"}, {"glamour", "1"}}), wardrobe->changes());
        wear(round % 2 ? 229 : 238);  // back to top 229 and back 238, by the back or by the top
        EXPECT_EQ(10, attribute("glamour")) << "round " << round;
        EXPECT_EQ(5, attribute("iq")) << "round " << round;
    }
}

// Unlike an outfit, a head dress may be left off, so a second tap clears the slot to "0" and takes
// the iq bonus back: 1, then 5, then 1 again.
TEST_F(WardrobeTest, TheWornHeadDressComesOffWhenTappedAgain) {
    p->attributes.set("iq", "1");
    p->attributes.set("tired", "1");
    open();
    list(3, 3);
    wear(254);
    EXPECT_EQ("254", p->dress.value("headDressing"));
    EXPECT_EQ(5, attribute("iq"));
    EXPECT_EQ(0, attribute("tired")) << "never below 0";
    EXPECT_TRUE(marked(254, clothesLayer::kWornMark));
    wear(254);
    EXPECT_EQ("0", p->dress.value("headDressing"));
    EXPECT_EQ(1, attribute("iq"));
    EXPECT_FALSE(marked(254, clothesLayer::kWornMark));
}

TEST_F(WardrobeTest, AnotherAgeGroupsItemsOnlyOpenTheNotice) {
    p->dress.set("nowDressing", "76");
    open();
    list(1, 1);
    // The item must be present, or the next check would pass just because there is nothing to
    // carry a mark.
    ASSERT_NE(nullptr, item(76));
    EXPECT_FALSE(marked(76, clothesLayer::kWornMark));
    // Read after opening, so that the comparison below covers only what alertButton does.
    const std::string worn = p->dress.value("nowDressing");
    wardrobe->alertButton(item(76));
    bool notice = false;
    for (eng::Node* child : wardrobe->getChildren()) notice = notice || dynamic_cast<MaskLayer*>(child);
    EXPECT_TRUE(notice);
    EXPECT_EQ(worn, p->dress.value("nowDressing"));
}

// The stages build on each other: 1 is the tab choice, 2 the age groups and 3 the list. Each round
// opens a new wardrobe and goes just as far as its stage.
TEST_F(WardrobeTest, ATouchOutsideThePanelLeavesFromEveryStage) {
    for (int stage = 1; stage <= 3; ++stage) {
        SetUp();
        open();
        if (stage >= 2) wardrobe->showsizeMenu(tagged(1));
        if (stage == 3) wardrobe->initTheScrollview(tagged(13));
        // The panel needs time to settle, so that the touch meets it at its final place.
        story_test::advance(1);
        ASSERT_EQ(stage, wardrobe->stage());
        // Cleared right before the touch, so the 1 can only come from this leaving.
        GameState::hub().wardrobeReturn = 0;
        // The point is near the left edge, while the panel stands on the right.
        story_test::tapAt(eng::Vec2(40, 500));
        EXPECT_EQ(1, GameState::hub().wardrobeReturn) << "stage " << stage;
        // Leaving once: the back key while it slides away does not leave again.
        GameState::hub().wardrobeReturn = 0;
        pressBack();
        EXPECT_EQ(0, GameState::hub().wardrobeReturn) << "stage " << stage;
    }
}

TEST_F(WardrobeTest, ATouchOnThePanelStays) {
    open();
    GameState::hub().wardrobeReturn = 0;
    story_test::tapAt(eng::Vec2(eng::Director::instance().winSize().width - 40, 300));
    EXPECT_EQ(0, GameState::hub().wardrobeReturn);
    // The wardrobe is still the one the back key closes.
    pressBack();
    EXPECT_EQ(1, GameState::hub().wardrobeReturn);
}

}  // namespace

TEST_F(WardrobeTest, AnItemFillsItsOwnSlotWhateverTabIsUp) {
    open();
    list(1, 3);  // outfits 78, 82
    // Held in a Ptr because changing the tab may take the list apart, and the item is still needed
    // afterwards.
    eng::Ptr<eng::Node> outfit(item(82));
    wardrobe->showsizeMenu(tagged(2));  // the hair tab while the outfit list is still on screen
    // The slot follows from the item's id and not from the tab. Going by the tab would write
    // outfit 82 over the hair.
    wardrobe->functionWear(outfit.get());
    EXPECT_EQ("82", p->dress.value("nowDressing"));
    EXPECT_EQ("229", p->dress.value("hairtop"));
    EXPECT_EQ("238", p->dress.value("hairback"));

    list(3, 3);
    eng::Ptr<eng::Node> head(item(254));
    wardrobe->showsizeMenu(tagged(2));
    wardrobe->functionWear(head.get());
    EXPECT_EQ("254", p->dress.value("headDressing"));
    EXPECT_EQ("229", p->dress.value("hairtop"));
}

// Each tile says what wearing its item adds, from the item's row; an item that adds nothing says nothing.
TEST_F(WardrobeTest, TilesShowTheItemsBonus) {
    open();
    // Takes the first label among the tile's own children. A missing tile gets its own text, so it
    // cannot be mistaken for a tile without a bonus.
    auto bonusOn = [&](int id) {
        eng::Node* tile = item(id);
        if (!tile) return std::string("(no tile)");
        for (eng::Node* child : tile->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(child)) return label->getString();
        return std::string();
    };
    list(1, 3);
    EXPECT_EQ(bonusOn(78), "\u9b45\u529b+2");
    EXPECT_EQ(bonusOn(82), "\u9b45\u529b+5");
    list(3, 3);
    // Two bonuses take two lines, and the price of 50 coins is left out. The loss is written with
    // the minus sign U+2212, not a hyphen; the escape takes four digits, so the last 2 is the
    // amount.
    EXPECT_EQ(bonusOn(254), "\u667a\u529b+4\n\u75b2\u52b3\u22122");
    list(2, 3);
    EXPECT_EQ(bonusOn(229), "");  // no row
}
