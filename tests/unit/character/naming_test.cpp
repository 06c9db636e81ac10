// The naming screens: the name filter, the birthday pickers with the day clamp, the call names and
// done, which saves and plays the first event.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "app/GameManager.h"
#include "menu/Menu.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Transition.h"
#include "screens/character/NamePicker.h"
#include "screens/character/set_callnameLayer.h"
#include "screens/character/set_nameLayer.h"
#include "screens/story/EventLayer.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "story/StoryTestSupport.h"
#include "support/GameFixture.h"
#include "text/Label.h"
#include "ui/MaskLayercolor.h"

namespace {

using story_test::advance;

// Only month and day go in, so a leap year cannot count and February ends at 28 for good.
TEST(NamingRules, DayIsPulledBackToTheMonthsLastDay) {
    struct Case {
        int month, day, expected;
    };
    // Three kinds of day are mixed: past the end (4/31 gives 30), exactly on it (11/30 stays 30)
    // and inside the month (2/27 stays 27). Months with 31 days keep a 31.
    const Case cases[] = {
        {2, 31, 28}, {2, 29, 28},  {2, 28, 28},  {2, 27, 27}, {4, 31, 30},  {6, 31, 30},
        {9, 31, 30}, {11, 31, 30}, {11, 30, 30}, {1, 31, 31}, {12, 31, 31}, {8, 31, 31},
    };
    for (const Case& c : cases)
        EXPECT_EQ(set_nameLayer::clampDay(c.month, c.day), c.expected) << c.month << "/" << c.day;
}

// cleanName drops unwanted characters and keeps the rest in order, so "a,,b//c" becomes "abc".
// When nothing is left it returns the default 小养, so an empty name never comes out of it.
TEST(NamingRules, ChildsNameLosesPunctuationAndWhatBreaksTheSave) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    // The wide space U+3000 takes three bytes in UTF-8, as 小 and 花 do, so the filter has to judge
    // whole characters. Dropping single bytes would damage the characters that must stay.
    const Case cases[] = {
        {"小养", "小养"},
        {"小.花 朵", "小花朵"},
        {"a..b", "ab"},
        {"a>>b", "ab"},
        {"a,,b//c", "abc"},
        {".", "小养"},
        {" ", "小养"},
        {"Anna-Lee", "AnnaLee"},
        {"|||||", "小养"},
        {"   ", "小养"},
        {"a\tb\nc\x7f", "abc"},
        {"\u3000小花\u3000", "小花"},
        {"\u3000\u3000", "小养"},
        {"x>,/|y", "xy"},
    };
    for (const Case& c : cases) EXPECT_EQ(set_nameLayer::cleanName(c.typed), c.kept) << c.typed;
}

// The picker offers the characters of names given before first, then the common ones, each once and
// none that would break the save strings; a name's characters join the front of those remembered.
TEST(NamingRules, PickerOffersRecentCharactersFirstAndEachOnce) {
    using V = std::vector<std::string>;
    // The byte e8 opens a three-byte UTF-8 sequence whose other two bytes are absent. Splitting
    // must notice the end of the string there and neither read on nor offer half a character.
    EXPECT_EQ(NamePicker::characters("小a花\xe8"), (V{"小", "a", "花"})) << "a cut sequence is left out";
    // Here the stray byte comes first: 80 can only continue a sequence, so it is skipped and the
    // split picks up again at the next lead byte.
    EXPECT_EQ(NamePicker::characters("\x80乐"), (V{"乐"}));
    struct Case {
        const char* recent;
        const char* common;
        V offered;
    };
    // With 薇小 remembered and 小花美 common, 小 keeps its earlier place and is passed over the second
    // time, giving 薇, 小, 花, 美. Repeats inside one source count as well: 花花 offers one 花.
    const Case cases[] = {
        {"", "小花美", {"小", "花", "美"}},
        {"薇小", "小花美", {"薇", "小", "花", "美"}},
        {"花花", "花", {"花"}},
        {"", "小 >,=/|\u3000\t花", {"小", "花"}},
        {"", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(NamePicker::offered(c.recent, c.common), c.offered) << c.recent;
    // The name's 小 and 薇 go in front, the old 薇 is dropped as a repeat, and 安 and 乐 follow. The
    // limit of 3 counts characters, not bytes, and cuts 乐 from the end.
    EXPECT_EQ(NamePicker::remember("小薇", "薇安乐", 3), "小薇安");
    // An empty name leaves the remembered characters as they were, and a limit above their number
    // adds nothing.
    EXPECT_EQ(NamePicker::remember("", "安乐", 5), "安乐");
}

// The sex picks the preset: -1 gives 妈妈 and 1 gives 爸爸. A ">" anywhere rejects the whole text,
// because the save slot is joined with that sign, while "," and "/" are merely taken out.
TEST(NamingRules, CallNameOutsideTheSaveRulesTakesThePreset) {
    struct Case {
        const char* text;
        int parentSex;
        const char* saved;
    };
    // "a,b/c" still has abc after the removal and keeps it. ",/" has nothing left and falls back
    // to the preset, just like text that was empty from the start.
    const Case cases[] = {
        {"", -1, "妈妈"},    {"", 1, "爸爸"},      {"老>妈", -1, "妈妈"}, {">", 1, "爸爸"},
        {"大叔", 1, "大叔"}, {"a,b/c", -1, "abc"}, {",/", 1, "爸爸"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(set_callnameLayer::savedCallName(c.text, c.parentSex), c.saved) << c.text;
}

// Searches depth first, starting with the node itself, and returns the first match or null. The
// dynamic_cast also accepts classes derived from T.
template <class T>
T* findChild(eng::Node* node) {
    if (auto* found = dynamic_cast<T*>(node)) return found;
    for (eng::Node* child : node->getChildren())
        if (T* found = findChild<T>(child)) return found;
    return nullptr;
}

// The first item (in a menu of `node`) that is tagged `tag`.
eng::MenuItem* itemTagged(eng::Node* node, int tag) {
    // The type is tested before the tag, so a label or sprite that happens to carry the same
    // number is passed over. The search still goes down into its children.
    if (auto* item = dynamic_cast<eng::MenuItem*>(node))
        if (item->getTag() == tag) return item;
    for (eng::Node* child : node->getChildren())
        if (eng::MenuItem* found = itemTagged(child, tag)) return found;
    return nullptr;
}

// The text must match in full: "28" is not found inside "128". Only the matching node's own
// visibility is asked for; that of its parents is not looked at.
bool showsText(const eng::Node* node, const std::string& text) {
    if (node->isVisible() && node->displayedText() == text) return true;
    for (const eng::Node* child : node->getChildren())
        if (showsText(child, text)) return true;
    return false;
}

// Gives each naming test a new game and a small set of content files. The screens are driven by
// calling their menu handlers directly, and results are read from the player record, the text
// fields and the running scene.
class NamingTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The hub state is reached through a static accessor and can outlive a test. Clearing it
        // here lets the test of the done button take a 1 as its own result.
        GameState::hub().fadeToMain = 0;
        world.installScript("say.csv", 2);
        writeTexts(kCallNames);
    }
    // Interface texts with the twelve call names at 44-55.
    void writeTexts(const std::vector<std::string>& callNames) const {
        // Text i sits at array index i, and the others hold their own number, so a screen that
        // reads the wrong index shows a digit string. Index 44 takes callNames[0], 50 takes
        // callNames[6] and 55 takes callNames[11]; the vector must therefore hold twelve entries.
        std::string text = "<plist version=\"1.0\"><array>";
        for (int i = 0; i < 58; ++i)
            text += "<string>" +
                    (i >= 44 && i < 56 ? callNames[static_cast<size_t>(i - 44)] : std::to_string(i)) +
                    "</string>";
        world.write("RBS.plist", text + "</array></plist>");
    }
    // The first six belong to parent sex -1 and the last six to 1, so choice 2 means 欧巴桑 for the
    // one and 大叔 for the other.
    const std::vector<std::string> kCallNames = {"女主人", "姐姐", "欧巴桑", "母上", "女王大人", "老佛爷",
                                                 "主人",   "哥哥", "大叔",   "干爹", "怪蜀黍",   "皇阿玛"};
    template <class T>
    T* show() {
        // The base class name is needed: this show hides the inherited one, and an unqualified
        // call would find only the version without parameters.
        return GameTest::show<T>(T::scene());
    }

    // Names the first child of the running scene. An empty string covers both no scene and a scene
    // without children, so a failed change shows up as a plain mismatch instead of a read from an
    // empty list.
    static std::string runningLayer() {
        eng::Scene* scene = eng::Director::instance().runningScene();
        if (!scene || scene->getChildren().empty()) return "";
        return scene->getChildren().front()->className();
    }

    story_test::LogCapture log;
    story_test::TempWorld world;
};

// The day picker's 11 rows are taller than a 640 x 960 window: it shrinks to fit between the window's top
// and the tips line, its cells still answering.
TEST_F(NamingTest, DayPickerFitsTheWindow) {
    // the pack's form and day panels, at their sizes
    for (const auto& [name, w, h] : {std::tuple{"bg_newgame.png", 624, 840}, {"img_day.png", 392, 1100}}) {
        // Only the size of these pictures matters, since the layout is measured from them. The day
        // panel's 1100 is more than the 960 window, which forces the picker to shrink.
        SDL_Surface* panel = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(IMG_SavePNG(panel, (world.content + "/" + name).c_str()), 0);
        SDL_FreeSurface(panel);
    }
    for (const float height : {960.0f, 1136.0f}) {
        // The height has to be set before the screen is shown, so that the layout is made for it.
        eng::Director::instance().setDesignResolution(640, height);
        set_nameLayer* screen = show<set_nameLayer>();
        ASSERT_NE(screen, nullptr);
        screen->onday(nullptr);
        eng::Node* picker = screen->picker();
        ASSERT_NE(picker, nullptr);
        // Both corners are converted to world space, which takes in the picker's scale and
        // position. The content size alone would still give the height before shrinking.
        const float bottom = picker->convertToWorldSpace(eng::Vec2(0, 0)).y;
        const float top = picker->convertToWorldSpace(eng::Vec2(0, picker->getContentSize().height)).y;
        EXPECT_GE(bottom, set_nameLayer::kPickerBottom) << height;
        EXPECT_LE(top, height) << height;
        // Choosing a day through a cell's tag shows that the shrunk picker still holds its cells
        // and that the handler takes the day from the tag.
        screen->chooseDay(itemTagged(picker, 23));
        EXPECT_EQ(gm->player->birthDay, 23) << height;
    }
}

// The month and day pickers share one slot, picker(), which goes back to null after a choice. Each
// step therefore has to open a picker again before it looks up a cell.
TEST_F(NamingTest, BirthdayPickersClampTheDay) {
    set_nameLayer* screen = show<set_nameLayer>();
    ASSERT_NE(screen, nullptr);
    screen->onday(nullptr);
    ASSERT_NE(screen->picker(), nullptr);
    // January: 31 day buttons, the two cells past them disabled.
    EXPECT_TRUE(itemTagged(screen->picker(), 31)->isEnabled());
    // The grid has 33 cells, 11 rows of three, whatever the month. Days the month lacks stay in
    // place but are disabled, and their tags can still be found.
    EXPECT_FALSE(itemTagged(screen->picker(), 32)->isEnabled());
    EXPECT_FALSE(itemTagged(screen->picker(), 33)->isEnabled());
    screen->chooseDay(itemTagged(screen->picker(), 31));
    EXPECT_EQ(screen->picker(), nullptr);
    EXPECT_EQ(gm->player->birthDay, 31);

    screen->onMonth(nullptr);
    // The day is still 31 here. Taking February must pull it back to 28 at once, in the record as
    // well as in the label, without the day picker being opened.
    screen->chooseMonth(itemTagged(screen->picker(), 2));
    EXPECT_EQ(gm->player->birthMonth, 2);
    EXPECT_EQ(gm->player->birthDay, 28);
    EXPECT_TRUE(showsText(screen, "28"));

    screen->onday(nullptr);
    EXPECT_TRUE(itemTagged(screen->picker(), 28)->isEnabled());
    EXPECT_FALSE(itemTagged(screen->picker(), 29)->isEnabled());
    screen->chooseDay(itemTagged(screen->picker(), 28));

    // A clamp is not undone by a longer month, so after going back to January the 31 is picked
    // again. Only then does April have something to cut, from 31 to 30.
    screen->onMonth(nullptr);
    screen->chooseMonth(itemTagged(screen->picker(), 1));
    screen->onday(nullptr);
    screen->chooseDay(itemTagged(screen->picker(), 31));
    screen->onMonth(nullptr);
    screen->chooseMonth(itemTagged(screen->picker(), 4));
    EXPECT_EQ(gm->player->birthDay, 30);
}

TEST_F(NamingTest, FormMenuWaitsWhileAPickerIsOpen) {
    set_nameLayer* screen = show<set_nameLayer>();
    eng::Menu* form = nullptr;
    // The form menu holds the next button; it is the panel's menu.
    std::vector<eng::Menu*> menus;
    // A std::function is used because the lambda calls itself by name. It gathers every menu under
    // the screen, however deeply nested.
    std::function<void(eng::Node*)> walk = [&](eng::Node* n) {
        if (auto* m = dynamic_cast<eng::Menu*>(n)) menus.push_back(m);
        for (eng::Node* c : n->getChildren()) walk(c);
    };
    walk(screen);
    // The form menu is told apart by having exactly four children. Adding or removing a form
    // button means changing this number, or the check below stops the test.
    for (eng::Menu* m : menus)
        if (m->getChildrenCount() == 4) form = m;
    ASSERT_NE(form, nullptr);
    screen->onMonth(nullptr);
    // While a picker is up the form must not answer, or a tap could reach the buttons underneath.
    // Choosing a month closes the picker and hands control back.
    EXPECT_FALSE(form->isEnabled());
    eng::Node* picker = screen->picker();
    screen->onday(nullptr);  // a second picker does not open over the first
    EXPECT_EQ(screen->picker(), picker);
    screen->chooseMonth(itemTagged(picker, 5));
    EXPECT_TRUE(form->isEnabled());
}

// Each case runs from the text field to the next screen. The name must be taken over both when
// return is pressed and when next is tapped while the field is still being edited.
TEST_F(NamingTest, NameEntryAndNext) {
    struct Case {
        const char* typed;  // nullptr: next without typing
        bool pressReturn;
        const char* kidName;
        bool leaves;
    };
    const Case cases[] = {
        {nullptr, false, "小养", true}, {"小.花 朵", true, "小花朵", true},
        {"Mia", false, "Mia", true},  // typed, then next without return
        {".", true, "小养", true},    // nothing left after the filter: the default name
        {"|||||", true, "小养", true},
    };
    for (const Case& c : cases) {
        // A new game and a director reset separate the cases. Without them the name and the scene
        // of the case before could make a later one pass.
        gm->player->newGameFile();
        eng::Director::instance().reset();
        set_nameLayer* screen = show<set_nameLayer>();
        eng::TextField* field = screen->nameField();
        if (c.typed) {
            field->attachWithIME();
            field->insertText(c.typed);
            if (c.pressReturn) field->returnKey();
        }
        screen->onSetName(nullptr);
        // One frame is run because the scene change takes effect with the next step, not inside
        // onSetName.
        advance(1.0f / 60);
        EXPECT_EQ(runningLayer(), c.leaves ? "set_callnameLayer" : "set_nameLayer") << c.typed;
        if (c.leaves) {
            EXPECT_EQ(gm->player->kidName.str(), c.kidName) << c.typed;
        }
    }
}

// Two deletions are enough to empty the field because starting to edit had already removed the
// text it held. The default returns when editing ends, in the field and in the record.
TEST_F(NamingTest, EmptiedFieldIsRefilledWithTheDefaultName) {
    set_nameLayer* screen = show<set_nameLayer>();
    eng::TextField* field = screen->nameField();
    field->attachWithIME();
    field->insertText("ab");
    field->deleteBackward();
    field->deleteBackward();
    field->detachWithIME();
    EXPECT_EQ(field->getText(), "小养");
    EXPECT_EQ(gm->player->kidName.str(), "小养");
}

// Choosing the boy only opens a notice over the screen, and functionNotiing takes it away again.
// The sex is checked after both choices and must stay -1.
TEST_F(NamingTest, BoyNoticeNeverChangesTheSex) {
    set_nameLayer* screen = show<set_nameLayer>();
    gm->player->kidSex = -1;
    screen->selectBoy(nullptr);
    EXPECT_EQ(gm->player->kidSex, -1);
    ASSERT_NE(findChild<MaskLayercolor>(screen), nullptr);
    screen->functionNotiing(nullptr);
    EXPECT_EQ(findChild<MaskLayercolor>(screen), nullptr);
    screen->selectGirl(nullptr);
    EXPECT_EQ(gm->player->kidSex, -1);
}

TEST_F(NamingTest, CallNameChoicesAreTheInterfaceTexts) {
    // The second language's pack: the labels and the chosen call name are the pack's, never fixed names.
    const std::vector<std::string> traditional = {"女主人", "姐姐", "歐巴桑", "母上", "女王大人", "老佛爺",
                                                  "主人",   "哥哥", "大叔",   "乾爹", "怪蜀黍",   "皇阿瑪"};
    // The file is replaced before the screen is shown, so the labels are built from the new texts.
    writeTexts(traditional);
    set_callnameLayer* screen = show<set_callnameLayer>();
    struct Case {
        int parentSex;
        int choice;
    };
    // These four choices are the entries whose characters differ between the two lists, such as
    // 歐巴桑 and 欧巴桑. Names fixed in code would fail here, while 姐姐 would pass either way.
    for (const Case& c : {Case{-1, 2}, Case{-1, 5}, Case{1, 3}, Case{1, 5}}) {
        if (c.parentSex == 1)
            screen->manMenu(nullptr);
        else
            screen->womenMenu(nullptr);
        // Button tags run from 0 to 5 for either parent, so the father's texts start six further
        // on: choice 3 with sex 1 is entry 9, 乾爹.
        const size_t first = c.parentSex == 1 ? 6 : 0;
        for (size_t i = 0; i < 6; ++i)
            EXPECT_TRUE(showsText(screen, traditional[first + i])) << traditional[first + i];
        screen->onChooseCall(itemTagged(screen, set_callnameLayer::kButtonTag + c.choice));
        EXPECT_EQ(gm->player->callName.str(), traditional[first + static_cast<size_t>(c.choice)]);
    }
}

TEST_F(NamingTest, ParentAndCallNames) {
    // The record is set to father first, so the -1 found after showing the screen must come from
    // building it.
    gm->player->parentSex = 1;
    set_callnameLayer* screen = show<set_callnameLayer>();
    ASSERT_NE(screen, nullptr);
    // Mother is preselected each time the screen is built.
    EXPECT_EQ(gm->player->parentSex, -1);
    EXPECT_TRUE(showsText(screen, "女主人"));

    // Switching the parent puts that parent's preset into record and field and drops any choice,
    // which chosenIndex reports as -1.
    screen->manMenu(nullptr);
    EXPECT_EQ(gm->player->parentSex, 1);
    EXPECT_EQ(gm->player->callName.str(), "爸爸");
    EXPECT_EQ(screen->callField()->getText(), "爸爸");
    EXPECT_EQ(screen->chosenIndex(), -1);
    EXPECT_TRUE(showsText(screen, "大叔"));

    screen->onChooseCall(itemTagged(screen, set_callnameLayer::kButtonTag + 2));
    EXPECT_EQ(screen->chosenIndex(), 2);
    EXPECT_EQ(gm->player->callName.str(), "大叔");
    EXPECT_EQ(screen->callField()->getText(), "大叔");

    // The earlier choice 大叔 must not survive the switch, since it is no name from the mother's
    // list.
    screen->womenMenu(nullptr);
    EXPECT_EQ(gm->player->callName.str(), "妈妈");
    EXPECT_EQ(screen->chosenIndex(), -1);
    screen->onChooseCall(itemTagged(screen, set_callnameLayer::kButtonTag + 5));
    EXPECT_EQ(gm->player->callName.str(), "老佛爷");

    // Free text replaces the choice; confirmed empty it takes the preset.
    eng::TextField* field = screen->callField();
    // Starting to edit clears the field, so typed text replaces the chosen name and is not added
    // to it.
    field->attachWithIME();
    EXPECT_EQ(field->getText(), "");
    field->insertText("阿娘");
    field->returnKey();
    EXPECT_EQ(gm->player->callName.str(), "阿娘");
    // Return on the cleared field does not bring 阿娘 back. The preset follows the parent sex, now
    // -1, and is 妈妈.
    field->attachWithIME();
    field->returnKey();
    EXPECT_EQ(gm->player->callName.str(), "妈妈");
    // A ">" takes the preset too, also when the editing ends without return.
    field->attachWithIME();
    field->insertText("老>妈");
    field->detachWithIME();
    EXPECT_EQ(gm->player->callName.str(), "妈妈");
}

TEST_F(NamingTest, DoneSavesAndPlaysTheFirstEvent) {
    // Name and birthday differ from the defaults, so they can be recognised in the saved slot
    // further down.
    gm->player->kidName = "小花";
    gm->player->birthMonth = 2;
    gm->player->birthDay = 14;
    set_callnameLayer* screen = show<set_callnameLayer>();
    screen->manMenu(nullptr);
    screen->onChooseCall(itemTagged(screen, set_callnameLayer::kButtonTag + 2));
    // The flag must be false beforehand, or finding it set after complete would prove nothing.
    ASSERT_FALSE(eng::UserDefault::instance().getBool("playerInfo"));
    screen->complete(nullptr);
    EXPECT_TRUE(eng::UserDefault::instance().getBool("playerInfo"));
    EXPECT_EQ(GameState::hub().fadeToMain, 1);
    const std::string slot = eng::UserDefault::instance().getString(Player::slotKey(0));
    // rfind with position 0 can match only at the start, so this compares a prefix and leaves the
    // rest of the slot open. The call name and the child's name follow the first field, and 2>14
    // is the birthday.
    EXPECT_EQ(slot.rfind("0>大叔>小花>金牛>1>1>1>1>12>2>14>1>-1>0>", 0), 0u) << slot;
    advance(1.0f / 60);
    ASSERT_FALSE(EventLayer::playing().empty());
    EXPECT_EQ(EventLayer::playing().back()->eventId, 2);
    EXPECT_TRUE(EventLayer::playing().back()->sceneMode);

    // When it has played, the hub comes in through a fade.
    eng::Ptr<EventLayer> first(EventLayer::playing().back());
    // Each round taps whatever node waits for an answer and then lets half a second pass. The
    // limit of 40 rounds, 20 seconds of game time, stops the loop if the event never ends.
    for (int i = 0; i < 40 && !first->isFinished(); ++i) {
        if (eng::Node* node = first->nodeToAnswer()) story_test::tapNode(node);
        advance(0.5f);
    }
    ASSERT_TRUE(first->isFinished());
    advance(1.0f / 60);
    // During the fade the running scene is the transition itself, so the hub has to be looked up
    // in the scene it brings in. After 1.5 seconds that scene is the running one.
    auto* fade = dynamic_cast<eng::TransitionFade*>(eng::Director::instance().runningScene());
    ASSERT_NE(fade, nullptr);
    ASSERT_FALSE(fade->inScene()->getChildren().empty());
    EXPECT_STREQ(fade->inScene()->getChildren().front()->className(), "MainLayer");
    advance(1.5f);
    EXPECT_EQ(runningLayer(), "MainLayer");
}

// All three ways out are tried, each on a newly shown screen, since a screen that has been left
// must not be used again. The flag that complete sets has to stay false throughout.
TEST_F(NamingTest, PreviousAndCloseSaveNothing) {
    set_callnameLayer* screen = show<set_callnameLayer>();
    screen->back(nullptr);
    advance(1.0f / 60);
    EXPECT_EQ(runningLayer(), "set_nameLayer");
    set_callnameLayer* again = show<set_callnameLayer>();
    again->quite(nullptr);
    advance(1.0f / 60);
    EXPECT_EQ(runningLayer(), "BeginScene");
    set_nameLayer* name = show<set_nameLayer>();
    name->quit(nullptr);
    advance(1.0f / 60);
    EXPECT_EQ(runningLayer(), "BeginScene");
    EXPECT_FALSE(eng::UserDefault::instance().getBool("playerInfo"));
}

}  // namespace
