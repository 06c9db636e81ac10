// Scaled buttons, scroll menus, the scroll view and the modal masks, driven through the touch dispatcher.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "menu/FocusNavigator.h"
#include "menu/Menu.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "sprites/Sprite.h"
#include "story/StoryTestSupport.h"
#include "text/Label.h"
#include "ui/BoScrollview.h"
#include "ui/KeyHint.h"
#include "ui/MaskLayer.h"
#include "ui/MaskLayercolor.h"
#include "ui/MenuItemSpriteScale.h"
#include "ui/MenuItemSpriteScaleScroll.h"
#include "ui/Popup.h"
#include "ui/ScrollMenu.h"

namespace {

using story_test::advance;

// Gives a test an empty running scene with one button picture on disk. Several tests call SetUp
// again inside their case loop to get a new stage, so it has to work repeatedly on the same
// fixture object.
class UiKitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Director& director = eng::Director::instance();
        director.reset();
        director.setDesignResolution(640, 960);
        world.writePicture("button.png", 100, 60);
        gm = GameManager::shareGameManager();
        // These two are static and outlast the stage. Without the reset, a test that leaves
        // entries disabled or a press unfinished would affect the next one.
        MenuItemSpriteScaleScroll::itemsEnabled = true;
        MenuItemSpriteScaleScroll::pressedItem = nullptr;
        scene = eng::Scene::create();
        director.runWithScene(scene);
        advance(1.0f / 60);
    }
    void TearDown() override { eng::Director::instance().reset(); }

    static eng::Sprite* picture() { return eng::Sprite::create("button.png"); }

    // A menu at `priority` holding one item at (x, y) that counts its activations.
    template <class Item>
    Item* addButton(eng::Node* parent, eng::Menu* menu, Item* item, float x, float y) {
        item->setPosition(x, y);
        // With the menu at the origin, an item's position is also its position in the parent, so
        // tests can tap at the same numbers they place the button at.
        menu->setPosition(0, 0);
        menu->addChild(item);
        parent->addChild(menu);
        return item;
    }

    // The callback holds the counter by reference, so the counter must live for as long as the
    // item can still be tapped.
    eng::MenuCallback counter(int& n) {
        return [&n](eng::Ref*) { ++n; };
    }

    eng::TouchDispatcher& touches() { return eng::Director::instance().touchDispatcher(); }

    story_test::LogCapture log;
    story_test::TempWorld world;
    GameManager* gm = nullptr;
    eng::Scene* scene = nullptr;
};

TEST_F(UiKitTest, ScaledButtonGrowsWhilePressed) {
    struct Case {
        const char* name;
        bool enabled;
        float normalScale, pressedScale;
        float whilePressed, afterRelease;
    };
    // A scale of 0 means the button's default: 1.25 while pressed and 1.0 at rest. Nonzero values
    // replace them, so the second case rests at 0.9 and not at 1.0.
    const Case cases[] = {
        {"defaults", true, 0, 0, 1.25f, 1.0f},
        {"own scales", true, 0.9f, 1.1f, 1.1f, 0.9f},
        {"disabled", false, 0, 0, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        // Rebuilds the stage, so the previous case's button, whose counter has gone out of scope,
        // cannot take this case's touch at the same spot.
        SetUp();
        int fired = 0;
        auto* item = MenuItemSpriteScale::itemFromNormalSprite(picture(), picture(), counter(fired));
        item->normalScale = c.normalScale;
        item->pressedScale = c.pressedScale;
        item->setEnabled(c.enabled);
        addButton(scene, eng::Menu::create(), item, 320, 480);
        advance(1.0f / 60);

        // A disabled item is not found by the menu; press it directly to see that it stays put.
        if (c.enabled)
            touches().touchDown(eng::Vec2(320, 480));
        else
            item->selected();
        // The new scale must be reached within these 0.05 s, since it is compared exactly and not
        // as a value on its way.
        advance(0.05f);
        EXPECT_FLOAT_EQ(c.whilePressed, item->getScale()) << c.name;
        if (c.enabled)
            touches().touchUp(eng::Vec2(320, 480));
        else
            item->unselected();
        advance(0.05f);
        EXPECT_FLOAT_EQ(c.afterRelease, item->getScale()) << c.name;
        EXPECT_EQ(c.enabled ? 1 : 0, fired) << c.name;
    }
}

TEST_F(UiKitTest, ScrollMenuFiresOnlyOnShortTravel) {
    struct Case {
        eng::Vec2 release;
        bool fires;
    };
    // Travel is measured from the press at (320, 100), and the limit lies between 19 and 21 units.
    // The third case moves 19 units sideways, so horizontal travel is tolerated in the same way as
    // vertical.
    const Case cases[] = {
        {{320, 119}, true},   // 19 units
        {{320, 121}, false},  // 21 units
        {{339, 100}, true},
        {{320, 100}, true},
    };
    for (const Case& c : cases) {
        SetUp();
        int fired = 0;
        ScrollMenu* menu = ScrollMenu::create();
        auto* item = MenuItemSpriteScaleScroll::itemFromNormalSprite(picture(), picture(), counter(fired));
        // The larger box leaves room around the release points, so that travel decides the outcome
        // and not a finger leaving the item.
        item->setContentSize(eng::Size(100, 100));
        addButton(scene, menu, item, 320, 110);
        advance(1.0f / 60);
        touches().touchDown(eng::Vec2(320, 100));
        EXPECT_EQ(item, MenuItemSpriteScaleScroll::pressedItem);
        touches().touchMove(c.release);
        touches().touchUp(c.release);
        // The shared press must be cleared on release even when the travel was too long to fire; a
        // stale pointer would otherwise outlive the gesture.
        EXPECT_EQ(nullptr, MenuItemSpriteScaleScroll::pressedItem);
        EXPECT_EQ(c.fires ? 1 : 0, fired) << c.release.x << "," << c.release.y;
    }
}

// The static flag gates activation for scroll entries as a class, not for one item: the same tap
// on the same item counts 0 with the flag off and 1 once it is on again.
TEST_F(UiKitTest, ScrollEntriesFireOnlyWhileAllowed) {
    int fired = 0;
    auto* item = MenuItemSpriteScaleScroll::itemFromNormalSprite(picture(), picture(), counter(fired));
    addButton(scene, ScrollMenu::create(), item, 320, 480);
    advance(1.0f / 60);
    MenuItemSpriteScaleScroll::itemsEnabled = false;
    story_test::tapAt(eng::Vec2(320, 480));
    EXPECT_EQ(0, fired);
    MenuItemSpriteScaleScroll::itemsEnabled = true;
    story_test::tapAt(eng::Vec2(320, 480));
    EXPECT_EQ(1, fired);
    EXPECT_FLOAT_EQ(1.0f, item->getScale()) << "scroll entries do not grow";
}

TEST_F(UiKitTest, ScrollMenuDoesNotSwallow) {
    int fired = 0;
    auto* item = MenuItemSpriteScaleScroll::itemFromNormalSprite(picture(), picture(), counter(fired));
    ScrollMenu* menu = ScrollMenu::create();
    addButton(scene, menu, item, 320, 480);
    int below = 0;
    auto* underneath = MenuItemSpriteScale::itemFromNormalSprite(picture(), picture(), counter(below));
    eng::Menu* lower = eng::Menu::create();
    // Smaller priority numbers are asked first, so at -127 this menu stands behind the scroll
    // menu. Its counter can reach 1 only if the scroll menu handles the tap and still passes it
    // on.
    lower->setTouchPriority(-127);
    addButton(scene, lower, underneath, 320, 480);
    advance(1.0f / 60);
    story_test::tapAt(eng::Vec2(320, 480));
    EXPECT_EQ(1, fired);
    EXPECT_EQ(1, below);
}

TEST_F(UiKitTest, ScrollViewPullsAtHalfSpeedPastItsEnds) {
    struct Case {
        const char* name;
        float startY;
        float expectedY;
    };
    // Container 300 x 1000 in a 300 x 400 view: offsets run from -600 (top shown) to 0.
    const Case cases[] = {
        {"past the top end", -600, -620},
        {"inside the range", -300, -340},
        {"at the bottom end", 0, -20},
    };
    // The applied move is 40 units down. From -300 it counts in full and gives -340. From exactly
    // -600 or exactly 0 it counts half, giving -620 and -20, so standing on an end is already
    // enough for the slower speed.
    for (const Case& c : cases) {
        SetUp();
        eng::Node* container = eng::Node::create();
        container->setContentSize(eng::Size(300, 1000));
        BoScrollview* view = BoScrollview::create(eng::Size(300, 400), container);
        view->setDirection(eng::ScrollViewDirection::Vertical);
        view->setContentOffset(eng::Vec2(0, c.startY));
        scene->addChild(view);
        advance(1.0f / 60);
        touches().touchDown(eng::Vec2(150, 300));
        touches().touchMove(eng::Vec2(150, 290));  // starts the drag, not applied
        touches().touchMove(eng::Vec2(150, 250));  // 40 units down
        EXPECT_FLOAT_EQ(c.expectedY, view->getContentOffset().y) << c.name;
        touches().touchUp(eng::Vec2(150, 250));
    }
}

TEST_F(UiKitTest, MaskBlocksWhatIsUnderIt) {
    int under = 0, onTop = 0;
    addButton(scene, eng::Menu::create(),
              MenuItemSpriteScale::itemFromNormalSprite(picture(), picture(), counter(under)), 320, 480);
    advance(1.0f / 60);
    MaskLayercolor* mask = MaskLayercolor::createWithPriority(-128);
    scene->addChild(mask, 10);
    eng::Menu* popupMenu = eng::Menu::create();
    // The menu at -129 is asked before the mask at -128, so the pop-up's button gets its tap
    // before the mask takes the rest. With a larger number than the mask's, the button would be
    // blocked along with the screen.
    popupMenu->setTouchPriority(-129);
    addButton(mask, popupMenu,
              MenuItemSpriteScale::itemFromNormalSprite(picture(), picture(), counter(onTop)), 320, 300);
    advance(1.0f / 60);
    // Alpha 128 of 255 darkens the screen by about half.
    EXPECT_EQ(eng::Color4B(0, 0, 0, 128), mask->getColor4B());

    story_test::tapAt(eng::Vec2(320, 480));
    EXPECT_EQ(0, under) << "the menu under the mask does not react";
    // This point lies well clear of the button at (320, 480), so each tap can change only one of
    // the two counters.
    story_test::tapAt(eng::Vec2(320, 300));
    EXPECT_EQ(1, onTop) << "the pop-up's own menu does";

    mask->removeFromParent();
    advance(1.0f / 60);
    story_test::tapAt(eng::Vec2(320, 480));
    // Exactly 1 also shows that the tap blocked earlier was dropped and not delivered late.
    EXPECT_EQ(1, under) << "removing the mask ends the blocking";
}

TEST_F(UiKitTest, MaskAtTheScrollViewsPriorityBlocksDragging) {
    eng::Node* container = eng::Node::create();
    container->setContentSize(eng::Size(300, 1000));
    BoScrollview* view = BoScrollview::create(eng::Size(300, 400), container);
    view->setDirection(eng::ScrollViewDirection::Vertical);
    view->setContentOffset(eng::Vec2(0, -300));
    scene->addChild(view);
    advance(1.0f / 60);
    // The mask goes in after the view, at a higher z-order.
    scene->addChild(MaskLayer::createWithPriority(-130), 10);
    advance(1.0f / 60);
    touches().touchDown(eng::Vec2(150, 300));
    touches().touchMove(eng::Vec2(150, 290));
    touches().touchMove(eng::Vec2(150, 250));
    touches().touchUp(eng::Vec2(150, 250));
    // The same drag moves an unmasked view from -300 to -340, so an unchanged offset means that
    // the mask took the touch.
    EXPECT_FLOAT_EQ(-300, view->getContentOffset().y);
}

}  // namespace

TEST_F(UiKitTest, PopupButtonsAnswerAboveTheirMask) {
    world.writePicture("panel.png", 400, 300);
    const struct {
        bool dim;
        // The -130 case shows that the button's priority follows its mask: a fixed -129 would work
        // for the first two cases but come after the mask in the third.
        int priority;
    } cases[] = {{true, -128}, {false, -128}, {true, -130}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.dim ? "dim" : "clear") << " mask at " << c.priority);
        int under = 0, beside = 0, onTop = 0;
        eng::Menu* screenMenu = eng::Menu::create();
        // The screen's menus share the mask's own priority, so the mask has to win a tie and not
        // just outrank them.
        screenMenu->setTouchPriority(c.priority);
        addButton(scene, screenMenu,
                  MenuItemSpriteScale::itemFromNormalSprite(picture(), picture(), counter(under)), 320, 480);
        eng::Menu* besideMenu = eng::Menu::create();
        besideMenu->setTouchPriority(c.priority);
        addButton(scene, besideMenu,
                  MenuItemSpriteScale::itemFromNormalSprite(picture(), picture(), counter(beside)), 100, 100);
        advance(1.0f / 60);

        Popup popup = c.dim ? Popup::dim(scene, 10, c.priority) : Popup::clear(scene, 10, c.priority);
        // Button positions are relative to the panel's lower left corner. The 400 x 300 panel
        // centred on (320, 480) has that corner at (120, 330), so (200, 150) lands on (320, 480),
        // right over the screen's button.
        popup.addPanel(eng::Sprite::create("panel.png"), eng::Vec2(320, 480))
            .addButton(MenuItemSpriteScale::itemFromNormalSprite(picture(), picture(), counter(onTop)),
                       eng::Vec2(200, 150));
        // dimMask() is null for a clear pop-up, while mask() gives the blocking layer for both
        // kinds, which is why the clean-up below goes through mask().
        EXPECT_EQ(c.dim, popup.dimMask() != nullptr);
        advance(1.0f / 60);

        story_test::tapAt(eng::Vec2(320, 480));
        EXPECT_EQ(1, onTop) << "the pop-up's button takes the tap";
        EXPECT_EQ(0, under);
        story_test::tapAt(eng::Vec2(100, 100));
        EXPECT_EQ(0, beside) << "the mask blocks the screen beside the panel too";

        // The stage is not rebuilt between these cases. A mask or menu left behind would take the
        // next case's taps, and its callback would refer to a counter that no longer exists.
        popup.mask()->removeFromParent();
        screenMenu->removeFromParent();
        besideMenu->removeFromParent();
        advance(1.0f / 60);
    }
}

TEST_F(UiKitTest, PopupMessagesShrinkToTheirBox) {
    world.writePicture("panel.png", 400, 300);
    const std::string wardrobeNotice = "这件是别的年纪穿的，现在穿不上哦。";
    const struct {
        std::string text;
        // At size 36 a 303-wide line holds about 8 full-width characters. The 17-character notice
        // therefore needs three lines, which with any line spacing exceed the height of 108; the
        // three-character text fits at full size.
        bool shrinks;
    } cases[] = {{"知道了", false}, {wardrobeNotice, true}, {wardrobeNotice + wardrobeNotice, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Popup popup = Popup::dim(scene, 10, -128);
        popup.addPanel(eng::Sprite::create("panel.png"), eng::Vec2(320, 480))
            .addMessage(c.text, 36, eng::Size(303, 108), eng::Vec2(200, 150), eng::Color3B(115, 67, 56));
        eng::Label* message = popup.message();
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(c.shrinks, message->getFontSize() < 36);
        // Shrinking has a floor of 20, and even the doubled notice must fit the box without going
        // below it.
        EXPECT_GE(message->getFontSize(), 20);
        EXPECT_LE(message->textRect().size.height, 108) << "no line is cut off";
        popup.mask()->removeFromParent();
    }
}

// What a prompt shows for each hand: the pointer's own words, else a glyph and its words per part, the
// glyph saying the key or button. It follows a change of hand on the next frame, and its plate widens
// with it.
TEST_F(UiKitTest, KeyHintShowsTheGlyphsOfTheHandUsedLast) {
    world.writePicture(KeyHint::kKeyCap, 48, 48);
    world.writePicture(KeyHint::kPadButton, 48, 48);
    world.writePicture("plate.png", 120, 64);
    eng::FocusNavigator& focus = eng::FocusNavigator::instance();
    // The navigator is a singleton that keeps the last device used, so the test sets a known start
    // here and puts the pointer back at its end for the tests that follow.
    focus.pointerUsed();
    KeyHint* hint =
        KeyHint::create("点击继续", {{KeyHint::Action::Press, "继续"}, {KeyHint::Action::Back, "返回"}}, 24,
                        eng::Color3B(110, 83, 38));
    hint->setPlate("plate.png", 24, 120);
    scene->addChild(hint);
    auto texts = [&] {
        std::vector<std::string> shown;
        // Depth first, with a label's own text before its children's, so the strings come out in
        // child order and can be compared with the expected row as a list. It is a std::function
        // because the lambda has to call itself.
        std::function<void(eng::Node*)> walk = [&](eng::Node* n) {
            if (auto* label = dynamic_cast<eng::Label*>(n)) shown.push_back(label->getString());
            for (eng::Node* child : n->getChildren()) walk(child);
        };
        walk(hint);
        return shown;
    };
    struct Case {
        eng::InputDevice device;
        std::vector<std::string> shown;
    };
    // The pointer comes first and last: the last row checks that the glyphs disappear again when
    // the hand changes back.
    const Case cases[] = {
        {eng::InputDevice::Pointer, {"点击继续"}},
        {eng::InputDevice::Keyboard, {"Enter", "继续", "Esc", "返回"}},
        {eng::InputDevice::Controller, {"A", "继续", "B", "返回"}},
        {eng::InputDevice::Pointer, {"点击继续"}},
    };
    float pointerWidth = 0;
    for (const Case& c : cases) {
        focus.setDevice(c.device);
        advance(1.0f / 60);
        EXPECT_EQ(hint->shownFor(), c.device);
        EXPECT_EQ(texts(), c.shown);
        // The keyboard comparison relies on the pointer case having run before it; with the order
        // changed, the width would be compared with 0 and prove nothing.
        if (c.device == eng::InputDevice::Pointer) pointerWidth = hint->getContentSize().width;
        if (c.device == eng::InputDevice::Keyboard) {
            EXPECT_GT(hint->getContentSize().width, pointerWidth) << "the plate takes the wider row";
        }
    }
    focus.pointerUsed();
}
