// The controller's story operations: the change pop-ups, menus on and off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "StoryTestSupport.h"
#include "actions/ActionInterval.h"
#include "app/GameManager.h"
#include "menu/Menu.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "sprites/Sprite.h"
#include "state/GameState.h"
#include "state/MonthEnd.h"
#include "text/LabelAtlas.h"
#include "ui/ChangePopups.h"
#include "ui/MenuTouch.h"

namespace {

using story_test::advance;

// Display names for the attribute keys. The reward in the pop-up test also has a "name" entry,
// which is not listed here and gets no plate. Coins are listed, so there it is the flag that hides
// them and not a missing name.
const char* kAttributeNames = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>physical_power</key><string>体力</string>
<key>iq</key><string>智力</string>
<key>tired</key><string>疲劳</string>
<key>coins</key><string>金币</string>
</dict></plist>)";

class ControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Director& director = eng::Director::instance();
        director.reset();
        director.setDesignResolution(640, 960);
        world.write("AttributeName.plist", kAttributeNames);
        gm = GameManager::shareGameManager();
        gm->player->newGameFile();
        // The month's totals are global, so they are emptied here; otherwise the sums checked
        // below would depend on the tests run before.
        GameState::plan().monthChanges.clear();
        GameState::hub().fadeToMain = 0;
        // An empty running scene. Nodes added to it take part in the main loop, which the pop-ups
        // need for their actions to run and remove them.
        base = eng::Scene::create();
        director.runWithScene(base);
        advance(1.0f / 60);
    }
    void TearDown() override { eng::Director::instance().reset(); }

    story_test::LogCapture log;
    story_test::TempWorld world;
    GameManager* gm = nullptr;
    eng::Scene* base = nullptr;
};

TEST_F(ControllerTest, PopupsShowEachChangeAndAddToTheMonth) {
    eng::Node* node = eng::Node::create();
    base->addChild(node);
    // Starts at 3 so that the reward's 5 must give 8, which shows adding and not overwriting.
    // "tired" has no entry yet and counts from 0.
    GameState::plan().monthChanges.set("iq", "3");
    const Dict reward{{"iq", "5"}, {"tired", "-2"}, {"coins", "100"}, {"physical_power", "0"}, {"name", "x"}};

    std::vector<eng::Action*> shown = ChangePopups::getAction(reward, node, false);
    ASSERT_EQ(2u, shown.size()) << "coins hidden, zero changes left out";
    EXPECT_EQ("8", GameState::plan().monthChanges.value("iq"));
    EXPECT_EQ("-2", GameState::plan().monthChanges.value("tired"));
    // A change that is hidden is not added to the month either.
    EXPECT_FALSE(GameState::plan().monthChanges.contains("coins"));

    ASSERT_EQ(2u, node->getChildrenCount());
    struct Expect {
        eng::Vec2 at;
        const char* icon;
        const char* digits;
        const char* font;
    };
    // The second plate sits 80 below the first. The icon's suffix follows the direction, _1 for a
    // rise and _2 for a fall, while the digits' font follows whether the change is good. The
    // digits carry no sign: -2 is shown as "2".
    const Expect expected[] = {
        {{356, 830}, "att2_1.png", "5", "number_1.png"},   // a rise of iq: good news
        {{356, 750}, "att12_2.png", "2", "number_1.png"},  // a fall of tiredness: good news too
    };
    for (size_t i = 0; i < 2; ++i) {
        eng::Node* popup = node->getChildren()[i];
        EXPECT_EQ(expected[i].at, popup->getPosition());
        EXPECT_EQ(4, popup->getZOrder());
        // No frame has run since the pop-ups were made, so this is the scale at which the pop-in
        // begins.
        EXPECT_FLOAT_EQ(1.2f, popup->getScale());
        bool iconFound = false, digitsFound = false;
        for (eng::Node* child : popup->getChildren()) {
            if (child->pictureName() == expected[i].icon) iconFound = true;
            if (auto* atlas = dynamic_cast<eng::LabelAtlas*>(child)) {
                EXPECT_EQ(expected[i].digits, atlas->getString());
                EXPECT_EQ(expected[i].font, atlas->pictureName());
                digitsFound = true;
            }
        }
        EXPECT_TRUE(iconFound && digitsFound) << i;
    }

    advance(2.0f);
    EXPECT_EQ(0u, node->getChildrenCount()) << "the pop-ups remove themselves";

    // With the flag set, coins get a plate and are added to the month's totals.
    std::vector<eng::Action*> withCoins =
        ChangePopups::getAction(Dict{{"coins", "-50"}, {"iq", "-1"}}, node, true);
    EXPECT_EQ(2u, withCoins.size());
    EXPECT_EQ("-50", GameState::plan().monthChanges.value("coins"));
    bool badNews = false;
    // The earlier pop-ups are gone, so child 0 is the first plate of this call.
    for (eng::Node* child : node->getChildren()[0]->getChildren())
        if (child->pictureName() == "number_2.png") badNews = true;
    EXPECT_TRUE(badNews) << "a fall of iq is bad news";
    EXPECT_TRUE(ChangePopups::getAction(Dict{}, node, true).empty());
}

// However many changes a reward shows, the plates (296 x 76 at scale 1) stay on the 640-wide screen without
// covering each other, up to six of them keep to the rows under the top bar, above the faces of the
// figures on stage, and none covers the month screen's day counter (40..176 x 794..886), even at the
// pop-in's 1.2 times.
TEST(ChangePopupSlots, StayOnScreenApartAndAboveTheFaces) {
    for (int count = 1; count <= 13; ++count) {
        // Begins at the top of the screen, so the first plate's lower edge replaces it.
        float lowest = 960;
        for (int i = 0; i < count; ++i) {
            const ChangePopups::Slot a = ChangePopups::slot(i, count);
            // Half of the 296 x 76 plate, since a slot gives the centre.
            const float halfW = 148 * a.scale, halfH = 38 * a.scale;
            EXPECT_GE(a.x - halfW, 0) << i << " of " << count;
            EXPECT_LE(a.x + halfW, 640) << i << " of " << count;
            // A plate is clear of the counter when it lies wholly to its right or wholly below it.
            // At scale 1 and 1.2 times, a plate centred at x 356 reaches left to 356 - 177.6 =
            // 178.4, just past the counter's edge at 176.
            const bool clearOfCounter = a.x - 1.2f * halfW >= 176 || a.y + 1.2f * halfH <= 794;
            EXPECT_TRUE(clearOfCounter) << i << " of " << count;
            lowest = std::min(lowest, a.y - halfH);
            for (int k = 0; k < i; ++k) {
                const ChangePopups::Slot b = ChangePopups::slot(k, count);
                // Two plates are apart when their centres differ by at least the sum of their half
                // sizes on one axis. Vertically 2 units of overlap are allowed, so at scale 1 rows
                // may be 74 apart instead of 76.
                const bool apart = std::abs(a.x - b.x) >= halfW + 148 * b.scale ||
                                   std::abs(a.y - b.y) >= halfH + 38 * b.scale - 2;
                EXPECT_TRUE(apart) << k << " and " << i << " of " << count;
            }
        }
        if (count <= 6) {
            // 750 is the centre of the second row, so up to six plates may not reach below that
            // row's lower edge at 712.
            EXPECT_GE(lowest, 750 - 38) << count;
        }
    }
}

TEST_F(ControllerTest, MenusOfALayerGoOffAndOn) {
    eng::Node* layer = eng::Node::create();
    // One menu sits directly on the layer and one a level deeper, to show how far the switch
    // reaches.
    eng::Menu* direct = eng::Menu::create();
    eng::Node* holder = eng::Node::create();
    eng::Menu* nested = eng::Menu::create();
    holder->addChild(nested);
    layer->addChild(direct);
    layer->addChild(holder);
    MenuTouch::toggleMenuTouchFrom(layer, false);
    EXPECT_FALSE(direct->isEnabled());
    EXPECT_TRUE(nested->isEnabled()) << "only direct children";
    MenuTouch::toggleMenuTouchFrom(layer, true);
    EXPECT_TRUE(direct->isEnabled());
    // A null layer is accepted; the check is that the call returns.
    MenuTouch::toggleMenuTouchFrom(nullptr, true);
}

TEST_F(ControllerTest, LastMonthOfTheLastYearSavesAndEnds) {
    gm->player->year = 6;
    gm->player->month = 12;
    // A leftover flag, so the empty list expected below proves that the month end clears it.
    gm->player->monthFlags.push_back("12");
    MonthEnd::moveToNextMonth();
    EXPECT_EQ(7, gm->player->year);
    EXPECT_EQ(1, gm->player->month);
    EXPECT_EQ(1, gm->player->day);
    EXPECT_TRUE(gm->player->monthFlags.empty());
    // Two frames, so that a scene change asked for by the month end has happened before the
    // running scene is looked at.
    advance(2.0f / 60);
    eng::Scene* running = eng::Director::instance().runningScene();
    // Tests for a scene and a child first, so an empty director counts as "no hub" instead of
    // crashing.
    const bool hubShown = running && !running->getChildren().empty() &&
                          std::string(running->getChildren()[0]->className()) == "MainLayer";
    EXPECT_FALSE(hubShown) << "the playthrough is over: endings, not the hub";
}

}  // namespace
