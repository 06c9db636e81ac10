/*
 * Sends touches and typed text to scroll views and text fields and checks the offsets, events and
 * pixels that result. Each fixture builds its widget, adds it to the scene and steps once before a
 * test begins. Input goes mostly through the Director's shared dispatchers, which pass it on to
 * the widget, and delegates record what the widget reports. Time moves only when a test calls
 * step, so bounces and animated scrolling need a run of frames. A test ends its touches and
 * detaches its own receivers and hooks, since the dispatchers refer to them.
 */
#include "RenderFixture.h"
#include "input/TextInput.h"
#include "input/TouchDispatcher.h"
#include "menu/Menu.h"
#include "scene/Layer.h"
#include "widgets/ScrollView.h"
#include "widgets/TextField.h"

using namespace media_test;
using eng::Vec2;

namespace {

struct ScrollCounter : eng::ScrollViewDelegate {
    void scrollViewDidScroll(eng::ScrollView*) override { ++scrolled; }
    int scrolled = 0;
};

class ScrollViewTest : public RenderTest {
  protected:
    // A 640 x 400 view at (0, 100) on a 640 x 1200 container showing its top (offset -800).
    void SetUp() override {
        RenderTest::SetUp();
        view = eng::ScrollView::create(eng::Size(640, 400));
        view->setContentSize(eng::Size(640, 1200));
        view->setDirection(eng::ScrollViewDirection::Vertical);
        view->setPosition(0, 100);
        view->setDelegate(&counter);
        // The lowest offset is the view height less the content height, 400 - 1200 = -800, which
        // puts the top of the container at the top of the view.
        view->setContentOffset(Vec2(0, -800));
        scene->addChild(view.get());
        step(0);
    }
    eng::TouchDispatcher& touch() { return eng::Director::instance().touchDispatcher(); }
    float offsetY() const { return view->getContentOffset().y; }

    eng::Ptr<eng::ScrollView> view;
    ScrollCounter counter;
};

}  // namespace

TEST_F(ScrollViewTest, DragStartsAfterTheThresholdAndDropsItsFirstMove) {
    EXPECT_FLOAT_EQ(7, view->dragThreshold());  // a window of the design size at 160 dpi
    touch().touchDown(Vec2(320, 300));
    // The straight distance is about 7.8 and over the threshold, but a vertical view counts only
    // the vertical part, 5, so no drag starts.
    touch().touchMove(Vec2(326, 305));  // 5 up: below the threshold
    EXPECT_FLOAT_EQ(-800, offsetY());
    EXPECT_FALSE(view->isTouchMoved());
    touch().touchMove(Vec2(326, 310));  // 10 up: the drag starts, this move is dropped
    EXPECT_FLOAT_EQ(-800, offsetY());
    EXPECT_TRUE(view->isTouchMoved());
    // Measured from the last move at y 310 and not from the touch down at 300, so the offset
    // changes by 20 and not by 30.
    touch().touchMove(Vec2(300, 330));  // 20 up, and sideways (ignored: vertical view)
    EXPECT_FLOAT_EQ(-780, offsetY());
    EXPECT_FLOAT_EQ(0, view->getContentOffset().x);
    touch().touchUp(Vec2(300, 330));
}

TEST_F(ScrollViewTest, EndsBounceBackOrClampWithoutBounce) {
    struct Case {
        bool bounceable;
        float duringDrag;
    } cases[] = {{true, -850}, {false, -800}};
    for (const Case& c : cases) {
        view->setBounceable(c.bounceable);
        // Both cases start from the top end, so the whole drag goes past the limit and the two
        // results can be compared.
        view->setContentOffset(Vec2(0, -800));
        touch().touchDown(Vec2(320, 300));
        touch().touchMove(Vec2(320, 290));  // starts the drag
        touch().touchMove(Vec2(320, 240));  // 50 down, past the top end
        // The first move of 10 is dropped, so only the 50 from y 290 to 240 count: -850 with
        // bounce, held at -800 without.
        EXPECT_FLOAT_EQ(c.duringDrag, offsetY()) << c.bounceable;
        touch().touchUp(Vec2(320, 240));
        // Two seconds of frames, for the bounce to run its course. Without bounce the offset has
        // nothing to do and must stay.
        for (int i = 0; i < 120; ++i) step(1.0f / 60);
        EXPECT_FLOAT_EQ(-800, offsetY()) << c.bounceable;
    }
}

TEST_F(ScrollViewTest, AnimatedOffsetArrivesAndTellsTheDelegate) {
    // The delegate is set before SetUp places the content, so the count is cleared to hold this
    // animation alone.
    counter.scrolled = 0;
    view->setContentOffset(Vec2(0, -400), true);
    // An animated change moves nothing by itself; the offset leaves -800 only as frames are
    // stepped.
    EXPECT_FLOAT_EQ(-800, offsetY());
    for (int i = 0; i < 10; ++i) step(1.0f / 60);
    EXPECT_FLOAT_EQ(-400, offsetY());
    // Ten frames were stepped, and the delegate must hear of the movement along the way and not
    // just at its end.
    EXPECT_GE(counter.scrolled, 9);
    EXPECT_EQ(Vec2(0, -800), view->minContainerOffset());
    EXPECT_EQ(Vec2(0, 0), view->maxContainerOffset());
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewAreNotClaimedAndContentIsClipped) {
    eng::LayerColor* fill = eng::LayerColor::create(eng::Color4B(0, 0, 255, 255), 640, 1200);
    // Fills the whole container, which reaches from design y -700 to 500, so there is content
    // below the view that would show if it were not clipped.
    view->getContainer()->addChild(fill);
    touch().touchDown(Vec2(320, 50));  // below the view
    // This move and the next, 30 and 20, are each well over the threshold of 7, so a view that had
    // claimed the touch would have scrolled.
    touch().touchMove(Vec2(320, 20));
    touch().touchMove(Vec2(320, 0));
    touch().touchUp(Vec2(320, 0));
    EXPECT_FLOAT_EQ(-800, offsetY());
    step(0);
    Frame f = frame();
    // The samples lie 2 inside and 2 outside the edges at y 100 and 500. The one at 98 shows the
    // clipping, since the fill continues there.
    EXPECT_EQ(kBlue, f.at(320, 102));
    EXPECT_EQ(kBlue, f.at(320, 498));
    EXPECT_EQ(kBlack, f.at(320, 98));
    EXPECT_EQ(kBlack, f.at(320, 502));
}

TEST_F(ScrollViewTest, PinchZooms) {
    view->setDirection(eng::ScrollViewDirection::Both);
    eng::Touch a(1), b(2);
    a.setTouchInfo(1, Vec2(300, 300), true);
    b.setTouchInfo(2, Vec2(340, 300), true);
    touch().dispatch(eng::TouchDispatcher::Phase::Began, &a);
    touch().dispatch(eng::TouchDispatcher::Phase::Began, &b);
    // The distance grows from 40 to 80 while the first touch stays still, so the zoom is 80 / 40 =
    // 2.
    b.setTouchInfo(2, Vec2(380, 300), false);  // twice as far apart
    touch().dispatch(eng::TouchDispatcher::Phase::Moved, &b);
    EXPECT_FLOAT_EQ(2, view->getZoomScale());
    // Both touches are locals passed by address, so they are ended before they go out of scope.
    touch().dispatch(eng::TouchDispatcher::Phase::Ended, &b);
    touch().dispatch(eng::TouchDispatcher::Phase::Ended, &a);
}

namespace {

// Writes the different callbacks into one list, so a test can compare their order as well as their
// content.
struct FieldEvents : eng::TextFieldDelegate {
    void editingDidBegin(eng::TextField*) override { events.push_back("begin"); }
    void textChanged(eng::TextField*, const std::string& text) override {
        events.push_back("changed " + text);
    }
    void editingDidEnd(eng::TextField*) override { events.push_back("end"); }
    void returnPressed(eng::TextField*) override { events.push_back("return"); }
    std::vector<std::string> events;
};

// Ignores all input; it exists to take the focus away from a field.
struct OtherReceiver : eng::TextInputReceiver {
    void insertText(const std::string&) override {}
    void deleteBackward() override {}
    void returnKey() override {}
};

class TextFieldTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        field = eng::TextField::create(eng::Size(300, 60));
        field->setPosition(320, 480);
        field->setPlaceHolder("名字");
        field->setMaxLength(7);
        field->setDelegate(&events);
        scene->addChild(field.get());
        step(0);
    }
    eng::TextInputDispatcher& input() { return eng::Director::instance().textInput(); }
    // Down and up at the same point, so the touch never becomes a drag.
    void tap(const Vec2& p) {
        eng::Director::instance().touchDispatcher().touchDown(p);
        eng::Director::instance().touchDispatcher().touchUp(p);
    }
    eng::Ptr<eng::TextField> field;
    FieldEvents events;
};

}  // namespace

TEST_F(TextFieldTest, TapTypeReturnSendsTheEventsInOrder) {
    EXPECT_EQ("名字", field->displayedText());
    tap(Vec2(320, 480));
    EXPECT_TRUE(field->isEditing());
    EXPECT_EQ(field.get(), input().focused());
    input().insertText("小");
    input().insertText("花");
    input().deleteBackward();
    input().returnKey();
    // One deletion removes the whole character 花, three bytes in UTF-8, and is reported as a
    // change. Return is reported before the end of editing, which also gives up the focus.
    EXPECT_EQ(
        (std::vector<std::string>{"begin", "changed 小", "changed 小花", "changed 小", "return", "end"}),
        events.events);
    EXPECT_EQ("小", field->getText());
    EXPECT_EQ(nullptr, input().focused());
}

TEST_F(TextFieldTest, TheInputMethodIsToldWhereTheFieldIsInTheWindow) {
    std::vector<eng::Rect> areas;
    input().setInputAreaHook([&](const eng::Rect& area) { areas.push_back(area); });
    tap(Vec2(320, 480));
    // The hook refers to the local list, so it is removed before the list goes out of scope.
    input().setInputAreaHook(nullptr);
    // 300 x 60 centred on (320, 480) of a 960-high window, in window pixels from the top-left.
    ASSERT_EQ(1u, areas.size());
    // The left edge is 320 - 150 = 170. The top edge is at design y 480 + 30 = 510, which is 960 -
    // 510 = 450 from the top.
    EXPECT_EQ(eng::Rect(170, 450, 300, 60), areas[0]);
}

TEST_F(TextFieldTest, MaxLengthCountsCharactersNotBytes) {
    field->attachWithIME();
    input().insertText("一二三四五");
    // Five characters are in and the limit is 7, so the insert is cut after 六七 and not refused as
    // a whole.
    input().insertText("六七八九");  // only two more fit
    EXPECT_EQ("一二三四五六七", field->getText());
    input().insertText("x");
    EXPECT_EQ("一二三四五六七", field->getText());
    EXPECT_EQ("changed 一二三四五六七", events.events.back());
}

TEST_F(TextFieldTest, InputFlagsShapeTheText) {
    struct Case {
        // The cases show the effect: 2 capitalises each word, 3 each sentence, 4 every letter. 0
        // leaves the text alone but shows one star for each character, so 中 gives one star and not
        // three.
        int flag;
        const char* typed;
        const char* text;
        const char* shown;
    } cases[] = {
        {2, "anna lee", "Anna Lee", "Anna Lee"},
        {4, "anna", "ANNA", "ANNA"},
        {3, "hi. you", "Hi. You", "Hi. You"},
        {0, "pw中", "pw中", "***"},
    };
    for (const Case& c : cases) {
        field->setText("");
        field->setInputFlag(c.flag);
        // Lifts the limit of 7 from SetUp; "anna lee" has 8 characters and would lose its last
        // one.
        field->setMaxLength(0);
        field->insertText(c.typed);
        EXPECT_EQ(c.text, field->getText()) << c.flag;
        EXPECT_EQ(c.shown, field->displayedText()) << c.flag;
    }
}

TEST_F(TextFieldTest, EditingEndsWhenAnotherReceiverTakesTheFocusOrTheFieldLeaves) {
    field->attachWithIME();
    OtherReceiver other;
    input().attach(&other);
    // Leaves the field one frame to learn that the focus has gone.
    step(1.0f / 60);
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ((std::vector<std::string>{"begin", "end"}), events.events);
    // The receiver is a local, so the dispatcher must let go of it before the test ends.
    input().attach(nullptr);

    field->attachWithIME();
    field->removeFromParent();
    // No step here: leaving the scene must give up the focus at once. The fixture's own pointer
    // still holds the field.
    EXPECT_EQ(nullptr, input().focused());
    EXPECT_EQ("end", events.events.back());
}

TEST_F(ScrollViewTest, MenuItemsScrolledOutOfSightCannotBeTapped) {
    // The container shows its top 400 (container y 800..1200); one item is in sight, one below the view.
    std::vector<std::string> fired;
    auto item = [&](const char* name, float y) {
        eng::MenuItem* i = eng::MenuItem::create([&fired, name](eng::Ref*) { fired.push_back(name); });
        i->setContentSize(eng::Size(100, 50));
        i->setPosition(320, y);
        return i;
    };
    eng::Menu* menu = eng::Menu::create(item("shown", 1000), item("hidden", 700));
    // With the menu at the origin, the item positions are container coordinates.
    menu->setPosition(0, 0);
    view->getContainer()->addChild(menu);
    step(0);
    // Container y 1000 is design y 300 (offset -800, view at 100); container 700 is design 0.
    for (float y : {300.0f, 0.0f}) {
        // The second tap lands on the centre of the hidden item, so only the clipping by the view
        // can keep it from firing.
        touch().touchDown(Vec2(320, y));
        touch().touchUp(Vec2(320, y));
    }
    EXPECT_EQ((std::vector<std::string>{"shown"}), fired);
    // The menu sits in the view's container, so a point outside the view's design y 100 to 500 is
    // cut off for it.
    EXPECT_TRUE(eng::ScrollView::clipsAway(menu, Vec2(320, 0)));
    EXPECT_FALSE(eng::ScrollView::clipsAway(menu, Vec2(320, 300)));
}
