// Focus for keys and controllers: which buttons it can reach (those a tap reaches), where each direction
// goes on a grid, the press, a pop-up covering the screen and giving the focus back when it goes.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "input/TouchDispatcher.h"
#include "menu/FocusNavigator.h"
#include "menu/Menu.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

namespace {

using eng::FocusMove;

eng::Node* box() {
    auto* b = eng::Node::create();
    b->setContentSize({100, 50});
    return b;
}

// A layer that claims every touch, as a pop-up's mask does.
struct Mask : eng::Layer {
    bool touchBegan(eng::Touch*) override { return true; }
};

class FocusTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        focus().reset();
        focus().setRingMaker([] { return eng::Node::create(); });
        scene = eng::Scene::create();
        menu = eng::Menu::create();
        menu->setPosition(0, 0);
        // Two rows of three, the lower row shifted right: a1 a2 a3 at y 800, b1 b2 b3 at y 600.
        const char* names[] = {"a1", "a2", "a3", "b1", "b2", "b3"};
        for (int i = 0; i < 6; ++i) {
            auto* item = eng::MenuItemSprite::create(
                box(), nullptr, [this, i, names](eng::Ref*) { pressed.push_back(names[i]); });
            item->setPosition(120.0f + 200 * (i % 3) + (i >= 3 ? 60 : 0), i < 3 ? 800.0f : 600.0f);
            menu->addChild(item);
            items.push_back(item);
        }
        scene->addChild(menu);
        eng::Director::instance().runWithScene(scene);
        frames(1);
    }
    void TearDown() override {
        focus().reset();
        EngineTest::TearDown();
    }
    static eng::FocusNavigator& focus() { return eng::FocusNavigator::instance(); }
    std::string focused() {
        eng::MenuItem* item = focus().focused();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == item) return std::string(i < 3 ? "a" : "b") + std::to_string(i % 3 + 1);
        return item ? "other" : "none";
    }
    void focusOn(const std::string& name) {
        const size_t i = (name[0] == 'a' ? 0 : 3) + static_cast<size_t>(name[1] - '1');
        ASSERT_TRUE(focus().focusOn(items[i]));
    }

    eng::Scene* scene = nullptr;
    eng::Menu* menu = nullptr;
    std::vector<eng::MenuItem*> items;
    std::vector<std::string> pressed;
};

TEST_F(FocusTest, TheFirstKeyOnlyShowsTheRingOnTheFirstButtonInReadingOrder) {
    EXPECT_EQ(focus().ring(), nullptr);
    EXPECT_TRUE(focus().move(FocusMove::Down));
    EXPECT_EQ(focused(), "a1");
    ASSERT_NE(focus().ring(), nullptr);
    EXPECT_FLOAT_EQ(focus().ring()->getPositionX(), 120);
    EXPECT_FLOAT_EQ(focus().ring()->getContentSize().width, 100 + 2 * eng::FocusNavigator::kRingMargin);
}

struct MoveCase {
    const char* from;
    FocusMove move;
    const char* to;
};

TEST_F(FocusTest, EachDirectionGoesToTheNearestButtonThatWay) {
    const MoveCase cases[] = {
        {"a1", FocusMove::Right, "a2"},    {"b3", FocusMove::Right, "b3"},  // nothing further: stays
        {"a1", FocusMove::Down, "b1"},     {"a3", FocusMove::Down, "b3"},  {"b1", FocusMove::Up, "a1"},
        {"b3", FocusMove::Up, "a3"},       {"b1", FocusMove::Left, "a1"},  // a1, further up than left, only
                                                                           // for want of another
        {"a2", FocusMove::Left, "a1"},     {"b3", FocusMove::Next, "a1"},  // Tab goes round
        {"a1", FocusMove::Previous, "b3"}, {"a3", FocusMove::Next, "b1"},
    };
    for (const MoveCase& c : cases) {
        focusOn(c.from);
        focus().move(c.move);
        EXPECT_EQ(focused(), c.to) << "from " << c.from;
    }
}

TEST_F(FocusTest, OnlyButtonsATapReachesAreOffered) {
    items[1]->setEnabled(false);
    items[4]->setVisible(false);
    items[5]->setPosition(2000, 600);  // off the screen
    EXPECT_EQ(eng::FocusNavigator::reachableItems(),
              (std::vector<eng::MenuItem*>{items[0], items[2], items[3]}));
    menu->setEnabled(false);
    EXPECT_TRUE(eng::FocusNavigator::reachableItems().empty());
}

TEST_F(FocusTest, PressTapsTheFocusedButtonAndAPointerHidesTheRing) {
    focusOn("b2");
    EXPECT_TRUE(focus().press());
    EXPECT_EQ(pressed, std::vector<std::string>{"b2"});
    focus().pointerUsed();
    EXPECT_EQ(focus().ring(), nullptr);
    EXPECT_EQ(focus().focused(), nullptr);
    // The next key shows the ring where it was; it presses nothing.
    EXPECT_TRUE(focus().press());
    EXPECT_EQ(focused(), "b2");
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(FocusTest, APopUpTakesTheFocusAndGivesItBackWhenItGoes) {
    focusOn("a3");
    auto* mask = new Mask();
    mask->init();
    mask->autorelease();
    mask->setTouchPriority(-200);
    mask->setTouchEnabled(true);
    auto* popup = eng::Menu::create();
    popup->setPosition(0, 0);
    popup->setTouchPriority(-201);
    auto* ok = eng::MenuItemSprite::create(box(), nullptr, [this](eng::Ref*) { pressed.push_back("ok"); });
    ok->setPosition(320, 400);
    popup->addChild(ok);
    mask->addChild(popup);
    scene->addChild(mask, 10);
    frames(1);
    EXPECT_EQ(eng::FocusNavigator::reachableItems(), std::vector<eng::MenuItem*>{ok});
    EXPECT_EQ(focused(), "other");
    ASSERT_NE(focus().ring(), nullptr);
    EXPECT_FLOAT_EQ(focus().ring()->getPositionX(), 320);
    mask->removeFromParent();
    frames(1);
    EXPECT_EQ(focused(), "a3");
}

}  // namespace
