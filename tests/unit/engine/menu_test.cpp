/*
 * Sends simulated touches through the director's shared touch dispatcher and checks which menu
 * item is selected and when its callback fires. The fixture puts one menu with one item on a
 * running scene and lets a frame pass before a test touches anything. The item's callback appends
 * its sender to a list, so the tests judge a press by what that list holds after the release.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "input/TouchDispatcher.h"
#include "menu/Menu.h"
#include "scene/Scene.h"

namespace {

// A 100 x 50 picture stand-in.
eng::Node* box(const std::string& name) {
    // Overriding the picture name lets a test tell which picture an item shows without loading an
    // image.
    struct Box : eng::Node {
        std::string picture;
        std::string pictureName() const override { return picture; }
    };
    auto* b = new Box();
    b->picture = name;
    b->setContentSize({100, 50});
    // Handed to the autorelease pool, so the box has to be taken up by an item before the frame
    // ends.
    b->autorelease();
    return b;
}

class MenuTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = eng::Scene::create();
        menu = eng::Menu::create();
        // With the menu at the origin, item positions are also the coordinates to touch.
        menu->setPosition(0, 0);
        item = eng::MenuItemSprite::create(box("normal.png"), box("pressed.png"),
                                           [this](eng::Ref* sender) { fired.push_back(sender); });
        item->setPosition(200, 200);  // covers 150..250 x 175..225
        menu->addChild(item);
        scene->addChild(menu);
        eng::Director::instance().runWithScene(scene);
        frames(1);
    }
    eng::TouchDispatcher& touch() { return eng::Director::instance().touchDispatcher(); }

    eng::Scene* scene = nullptr;
    eng::Menu* menu = nullptr;
    eng::MenuItemSprite* item = nullptr;
    std::vector<eng::Ref*> fired;
};

TEST_F(MenuTest, FiresWithTheSenderOnReleaseOverThePressedItem) {
    touch().touchDown({200, 200});
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // The release is 10 right of and 5 above the press but still inside the item, so a small drift
    // counts as a click.
    touch().touchUp({210, 205});
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], item);
    EXPECT_TRUE(item->getNormalImage()->isVisible());
}

TEST_F(MenuTest, PressedAndReleasedElsewhereDoesNotFire) {
    touch().touchDown({200, 200});
    touch().touchMove({400, 400});
    EXPECT_FALSE(item->isSelected());
    touch().touchUp({400, 400});
    EXPECT_TRUE(fired.empty());

    // Released outside without a move in between: still no fire.
    touch().touchDown({200, 200});
    // With no move in between, the item is still selected when the finger lifts, so the release
    // point itself has to be tested.
    touch().touchUp({400, 400});
    EXPECT_TRUE(fired.empty());
}

TEST_F(MenuTest, SelectionFollowsTheFingerBackOntoTheItem) {
    touch().touchDown({200, 200});
    touch().touchMove({400, 400});
    // This point is 10 inside the left edge and 5 above the bottom edge, so it counts as back on
    // the item.
    touch().touchMove({160, 180});
    EXPECT_TRUE(item->isSelected());
    touch().touchUp({160, 180});
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(MenuTest, DisabledItemsAndMenusTakeNoTouch) {
    item->setEnabled(false);
    touch().touchDown({200, 200});
    touch().touchUp({200, 200});
    // The item is enabled again before the menu is disabled, so each switch is tried alone.
    item->setEnabled(true);
    menu->setEnabled(false);
    touch().touchDown({200, 200});
    touch().touchUp({200, 200});
    EXPECT_TRUE(fired.empty());
}

TEST_F(MenuTest, AnItemMayRemoveItsMenuFromItsCallback) {
    item->setCallback([this](eng::Ref*) { menu->removeFromParent(); });
    touch().touchDown({200, 200});
    touch().touchUp({200, 200});
    // The menu goes away while its own item is still handling the release; two more frames give
    // the pool time to free it.
    frames(2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(MenuTest, ToggleSwitchesItsIndexBeforeTheCallback) {
    std::vector<unsigned> seen;
    auto* toggle = eng::MenuItemToggle::create(
        [&](eng::Ref* sender) {
            seen.push_back(static_cast<eng::MenuItemToggle*>(sender)->getSelectedIndex());
        },
        eng::MenuItemSprite::create(box("on.png"), nullptr),
        eng::MenuItemSprite::create(box("off.png"), nullptr));
    toggle->setPosition(400, 400);
    menu->addChild(toggle);
    for (int i = 0; i < 3; ++i) {
        touch().touchDown({400, 400});
        touch().touchUp({400, 400});
    }
    // The toggle starts at index 0 and has two items, so three presses give 1, 0 and, after
    // wrapping, 1. A callback run before the switch would see 0, 1, 0.
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0, 1}));
    EXPECT_EQ(toggle->selectedItem()->getChildren()[0]->pictureName(), "off.png");
}

// A layer claiming at the menu's priority: the menu inside it registers later and is served first.
TEST_F(MenuTest, MenuInsideALayerOfTheSamePriorityIsServedFirst) {
    struct Catcher : eng::Layer {
        int began = 0;
        bool touchBegan(eng::Touch*) override {
            ++began;
            return true;
        }
    };
    auto* layer = new Catcher();
    layer->init();
    layer->autorelease();
    // Priority is set before touches are enabled and before the layer enters the scene, so it
    // already holds when the layer registers.
    layer->setTouchPriority(eng::Menu::kDefaultPriority);
    layer->setTouchEnabled(true);
    auto* inner = eng::Menu::create();
    inner->setPosition(0, 0);
    auto* button =
        eng::MenuItemSprite::create(box("b.png"), nullptr, [&](eng::Ref* s) { fired.push_back(s); });
    // The button covers 450..550 x 75..125, clear of the fixture's own item, so a fire can come
    // from this button only.
    button->setPosition(500, 100);
    inner->addChild(button);
    layer->addChild(inner);
    scene->addChild(layer);

    touch().touchDown({500, 100});
    touch().touchUp({500, 100});
    EXPECT_EQ(fired.size(), 1u);
    // The catcher claims whatever reaches it, so a count of zero shows that the inner menu took
    // the touch first.
    EXPECT_EQ(layer->began, 0);
    touch().touchDown({10, 10});  // no button there: the layer gets it
    touch().touchUp({10, 10});
    EXPECT_EQ(layer->began, 1);
}

}  // namespace
