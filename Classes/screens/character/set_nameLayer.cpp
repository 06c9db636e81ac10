/*
 * Builds the form for the child's name, sex and birthday and writes the answers straight into the
 * shared Player record, so leaving the screen needs no separate commit. The month and day buttons
 * share one picker: openPicker puts it up and disables the form and field menus, and closePicker
 * takes it down and enables them again. The open picker, its cover and the boy notice are held by
 * pointers that are null while the thing is closed, and the guards and the back key steer by them.
 * Next ends the typing, passes the recorded name through cleanName and moves on to the call-name
 * screen.
 */
#include "screens/character/set_nameLayer.h"

#include <algorithm>
#include <cstdio>

#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "foundation/BoPoint.h"
#include "foundation/GameAudio.h"
#include "foundation/ScreenNames.h"
#include "foundation/ScreenRouter.h"
#include "foundation/TueUtils.h"
#include "menu/Menu.h"
#include "screens/character/NameEntry.h"
#include "sprites/Scale9Sprite.h"
#include "sprites/Sprite.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "text/Label.h"
#include "ui/FrameSheets.h"
#include "ui/MaskLayercolor.h"
#include "ui/MenuItemSpriteScale.h"
#include "ui/Popup.h"
#include "ui/ScreenWaves.h"
#include "ui/TipsLayer.h"

namespace {

const eng::Color3B kNoticeColor(115, 67, 56);

std::string number(int n) {
    return std::to_string(n);
}

// A pop-up message in its box: the given size, or smaller where a long text would not fit the box.
// The sheets both naming screens use.
std::string textSheet() {
    return BoPoint::LB("PnewgameText_default.plist");
}
const char* const kUsualSheet = "PnewgameUsual_default.plist";

}  // namespace

// The header declares this instantiation extern, so one source file has to provide it; without
// this line the program would not link.
template class ScreenOf<set_nameLayer>;

// A month outside 1 to 12 is not rejected: it falls into the default and gets 30, like April,
// June, September and November.
int set_nameLayer::daysInMonth(int month) {
    switch (month) {
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 10:
        case 12:
            return 31;
        case 2:
            return 28;
        default:
            return 30;
    }
}

// Limits the upper end only: clampDay(2, 31) gives 28 and clampDay(4, 30) stays 30, while a day
// below 1 comes back unchanged.
int set_nameLayer::clampDay(int month, int day) {
    const int last = daysInMonth(month);
    return day > last ? last : day;
}

// Works in three passes: unwanted ASCII characters byte by byte, then full-width spaces at both
// ends, then SaveText::clean. "A.b-c", for example, leaves the first pass as "Abc". The test for
// an empty result comes after all three, since a name such as "..." has nothing left by then and
// needs the default.
std::string set_nameLayer::cleanName(const std::string& name) {
    static const std::string kRemoved = "~`%*-+=|[]{},/@$^&><. ";
    static const std::string kWideSpace = "\u3000";
    std::string out;
    for (char c : name) {
        // Where char is signed, the bytes of a UTF-8 character beyond ASCII are negative and would
        // fail the >= 0x20 test, which would wipe out Chinese names. kRemoved holds ASCII alone,
        // so it cannot match one byte of such a character either.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7f && kRemoved.find(c) == std::string::npos) out += c;
    }
    while (out.compare(0, kWideSpace.size(), kWideSpace) == 0) out.erase(0, kWideSpace.size());
    // The size test must come first: the subtraction is unsigned and would wrap on a string
    // shorter than the space. The loop above needs no such test, because compare on a shorter
    // string simply reports a difference. Full-width spaces between other characters stay.
    while (out.size() >= kWideSpace.size() &&
           out.compare(out.size() - kWideSpace.size(), kWideSpace.size(), kWideSpace) == 0)
        out.erase(out.size() - kWideSpace.size());
    out = SaveText::clean(out);
    if (out.empty()) {
        eng::log("the child's name \"%s\" has nothing left after the filter; using \"%s\"", name.c_str(),
                 kDefaultName);
        return kDefaultName;
    }
    return out;
}

bool set_nameLayer::init() {
    if (!BOLayer::init()) return false;
    setKeypadEnabled(true);
    player_ = &GameState::player();
    winSize_ = BoPoint::windowSize();
    // The call-name screen that may follow holds the same sheets, so they stay for it.
    useSheets({{textSheet()}, {kUsualSheet}, SheetSet::kept(BoPoint::LB("PcommentText_default.plist"))});
    addChild(TipsLayer::create(), kTipsZ);
    setTouchEnabled(true);

    eng::Sprite* background = FrameSheets::frame("bg_general.png");
    background->setPosition(winSize_.width / 2, winSize_.height / 2);
    addChild(background);
    panel_ = FrameSheets::frame("bg_newgame.png");
    panel_->setPosition(BoPoint::spIOS1(320, 542));
    addChild(panel_, 1);
    ScreenWaves::add(this, 0);

    // Sex and name.
    eng::Sprite* form = FrameSheets::frame(BoPoint::LB("img_create_1.png"));
    form->setPosition(312, 486);
    panel_->addChild(form);
    MenuItemSpriteScale* boy = MenuItemSpriteScale::itemFromFrame(
        "button_sex_boy_1.png", eng::menuSelector(this, &set_nameLayer::selectBoy));
    boy->setPosition(145, 425);
    MenuItemSpriteScale* girl = MenuItemSpriteScale::itemFromFrame(
        "button_sex_girl_1.png", eng::menuSelector(this, &set_nameLayer::selectGirl));
    girl->setPosition(369, 425);
    // The girl button wears its second picture from the start, and no handler here swaps it later,
    // as the boy button does not change the choice.
    girl->setNormalImage(FrameSheets::frame("button_sex_girl_2.png"));
    girl->setSelectedImage(FrameSheets::frame("button_sex_girl_2.png"));
    eng::Menu* sexMenu = eng::Menu::create(boy, girl);
    sexMenu->setPosition(0, 0);
    form->addChild(sexMenu);

    eng::Sprite* nameFrame = FrameSheets::frame("button_name.png");
    nameFrame->setPosition(256, 240);
    form->addChild(nameFrame);
    const eng::Size fieldSize = nameFrame->getContentSize();
    nameField_ = eng::TextField::create(fieldSize, eng::Scale9Sprite::create("butter_name_0.png"));
    nameField_->setPosition(fieldSize.width / 2, fieldSize.height / 2);
    // The recorded name appears as the placeholder, so the field's own text is empty until
    // something is typed. That is why onSetName reads the name from the record and not from the
    // field.
    nameField_->setPlaceHolder(player_->kidName);
    nameField_->setMaxLength(kMaxNameLength);
    nameField_->setReturnType(eng::ReturnKeyType::Done);
    nameField_->setFont("Helvetica", 30);
    nameField_->setFontColor(eng::Color3B::white());
    nameField_->setPlaceholderFontColor(eng::Color3B::white());
    nameField_->setInputFlag(2);
    nameField_->setDelegate(this);
    nameFrame->addChild(nameField_);
    // Keys and a controller reach the field too; a controller names her with the character picker.
    fieldMenu_ =
        NameEntry::attach(this, nameFrame, nameField_, kMaxNameLength, [this](const std::string& name) {
            // An empty result leaves both the field and the record as they were. Otherwise both
            // are set here, without counting on setText to call the delegate.
            if (name.empty()) return;
            nameField_->setText(name);
            player_->kidName = name;
        });

    // Birthday, close and next: the form menu.
    MenuItemSpriteScale* month = MenuItemSpriteScale::itemFromFrame(
        "button_date.png", eng::menuSelector(this, &set_nameLayer::onMonth));
    month->setPosition(228, 280);
    monthLabel_ = eng::Label::create(number(player_->birthMonth), "Helvetica", 30);
    monthLabel_->setPosition(month->getContentSize().width / 2, month->getContentSize().height / 2);
    month->addChild(monthLabel_, 2);
    MenuItemSpriteScale* day =
        MenuItemSpriteScale::itemFromFrame("button_date.png", eng::menuSelector(this, &set_nameLayer::onday));
    day->setPosition(452, 280);
    dayLabel_ = eng::Label::create(number(player_->birthDay), "Helvetica", 30);
    dayLabel_->setPosition(day->getContentSize().width / 2, day->getContentSize().height / 2);
    day->addChild(dayLabel_, 2);
    MenuItemSpriteScale* close =
        MenuItemSpriteScale::itemFromFrame("button_close.png", eng::menuSelector(this, &set_nameLayer::quit));
    close->setFocusRole(eng::FocusRole::Back);
    close->setPosition(578, 788);
    MenuItemSpriteScale* next = MenuItemSpriteScale::itemFromFrame(
        BoPoint::LB("button_next.png"), eng::menuSelector(this, &set_nameLayer::onSetName));
    next->setPosition(304, 84);
    formMenu_ = eng::Menu::create(close, next, month, day);
    formMenu_->setPosition(0, 0);
    panel_->addChild(formMenu_);
    return true;
}

void set_nameLayer::onExit() {
    // The field holds a plain pointer to this layer as its delegate; clearing it keeps a late
    // editing callback from reaching a screen that has gone.
    if (nameField_) nameField_->setDelegate(nullptr);
    BOLayer::onExit();
}

// Sex.

void set_nameLayer::selectGirl(eng::Ref*) {
    player_->kidSex = -1;
}

void set_nameLayer::selectBoy(eng::Ref*) {
    // While the notice is up, another tap does not stack a second one. kidSex is left alone
    // throughout, so the choice stays a girl.
    if (notice_) return;
    Popup popup = Popup::dim(this, kNoticeZ, -128)
                      .addPanel(Popup::kPanel, BoPoint::spIOS1(320, 490))
                      .popIn()
                      .addPlate();
    notice_ = popup.dimMask();
    eng::Sprite* panel = popup.panel();
    popup.addMessage(BoPoint::RB(56), 36, eng::Size(303, 108), eng::Vec2(288, 320), kNoticeColor);
    popup.addButton(BoPoint::LB("button_gotit.png"), eng::Vec2(panel->getContentSize().width / 2, 99),
                    eng::menuSelector(this, &set_nameLayer::functionNotiing));
}

void set_nameLayer::functionNotiing(eng::Ref*) {
    if (!notice_) return;
    // Removing the dim mask is what closes the notice; the pointer must be cleared with it, or
    // selectBoy would refuse to open the notice again.
    notice_->removeFromParent();
    notice_ = nullptr;
}

// Birthday pickers.

void set_nameLayer::openPicker(const std::string& panelName, const eng::Vec2& at, int count, int enabled,
                               bool isMonth) {
    // One picker at a time: picker_ is shared by month and day, and a second panel would overwrite
    // the pointer to the first, which closePicker could then no longer remove.
    if (picker_) return;
    // The form stays visible around the picker, so its menus are switched off here. Every way of
    // closing has to go through closePicker, which switches them on again.
    formMenu_->setEnabled(false);
    fieldMenu_->setEnabled(false);
    eng::Sprite* panel = FrameSheets::frame(panelName);
    panel->setPosition(at);
    panel->setOpacity(0);
    panel_->addChild(panel, kPickerZ);
    picker_ = panel;

    std::vector<eng::MenuItem*> cells;
    // Months fill two columns of 6, days three columns of 11. August is k = 7, so column 1, row 1,
    // at (176, 632); the 31st is k = 30, so column 2, row 8, at (304, 304).
    const int perColumn = isMonth ? 6 : 11;
    for (int k = 0; k < count; ++k) {
        const int column = k / perColumn;
        const int row = k % perColumn;
        // Both read as a calendar does: down each column, the columns left to right.
        const eng::Vec2 cellAt = isMonth ? eng::Vec2(88.0f + column * 88, 720.0f - row * 88)
                                         : eng::Vec2(128.0f + column * 88, 1008.0f - row * 88);
        eng::MenuItemSprite* cell = nullptr;
        // Cells from `enabled` on are drawn without a number or a callback and are disabled, so in
        // February the grid still has 33 cells but 28 of them can be chosen.
        if (k < enabled) {
            cell = eng::MenuItemSprite::create(FrameSheets::frame("button_monthday_2.png"),
                                               FrameSheets::frame("button_monthday_1.png"),
                                               isMonth ? eng::menuSelector(this, &set_nameLayer::chooseMonth)
                                                       : eng::menuSelector(this, &set_nameLayer::chooseDay));
            eng::Label* label = eng::Label::create(number(k + 1), "Helvetica", 40);
            label->setColor(eng::Color3B::black());
            label->setPosition(cell->getContentSize().width / 2, cell->getContentSize().height / 2);
            cell->addChild(label, 1);
        } else {
            cell = eng::MenuItemSprite::create(FrameSheets::frame("button_monthday_1.png"),
                                               FrameSheets::frame("button_monthday_1.png"));
            cell->setEnabled(false);
        }
        // The tag carries the value itself, counted from 1; chooseMonth and chooseDay write it
        // into the record as it is.
        cell->setTag(k + 1);
        cell->setPosition(cellAt);
        cells.push_back(cell);
    }
    pickerMenu_ = eng::Menu::createWithArray(cells);
    pickerMenu_->setPosition(0, 0);
    // A tap on a cell also lies on the window-wide cover added below, so the cells' menu gets a
    // priority of its own while the cover keeps the default.
    pickerMenu_->setTouchPriority(-129);
    panel->addChild(pickerMenu_);

    // A picker that would reach past the window's top or down over the tips line (on a short window)
    // shrinks to the room between them if it must, and moves into it.
    const float bottom = panel->convertToWorldSpace(eng::Vec2(0, 0)).y;
    const float top = panel->convertToWorldSpace(eng::Vec2(0, panel->getContentSize().height)).y;
    const float low = kPickerBottom + kPickerMargin, high = winSize_.height - kPickerMargin;
    // The second condition leaves a window too low for both margins alone, since the scale would
    // come out zero or negative there.
    if ((bottom < kPickerBottom || top > winSize_.height) && high > low) {
        // With a window 960 high the room runs from 80 to 952. A picker from 40 to 640 fits, so
        // its scale stays 1 and its centre moves from 340 to 380, which puts its lower edge at 80.
        // One 1000 high is scaled to 0.872 and fills the room.
        const float scale = std::min(1.0f, (high - low) / (top - bottom));
        const float half = (top - bottom) * scale / 2;
        const float centre = std::clamp((top + bottom) / 2, low + half, high - half);
        panel->setScale(scale);
        // The centre was worked out in world coordinates, but the picker is a child of panel_, so
        // it has to be converted back.
        panel->setPositionY(panel_->convertToNodeSpace(eng::Vec2(0, centre)).y);
    }
    panel->runAction(eng::FadeIn::create(0.3f));

    // A tap beside the picker closes it, the value unchanged.
    eng::Sprite* blank = eng::Sprite::create("blank.png", eng::Rect(0, 0, winSize_.width, winSize_.height));
    blank->setContentSize(winSize_);
    eng::MenuItemSprite* beside =
        eng::MenuItemSprite::create(blank, nullptr, [this](eng::Ref*) { closePicker(); });
    beside->setPosition(winSize_.width / 2, winSize_.height / 2);
    pickerCover_ = eng::Menu::create(beside);
    pickerCover_->setPosition(0, 0);
    addChild(pickerCover_, 2);
}

void set_nameLayer::closePicker() {
    if (picker_) picker_->removeFromParent();
    picker_ = nullptr;
    if (pickerCover_) pickerCover_->removeFromParent();
    pickerCover_ = nullptr;
    // pickerMenu_ is a child of the picker panel and went with it, so it needs clearing but no
    // removal of its own.
    pickerMenu_ = nullptr;
    formMenu_->setEnabled(true);
    fieldMenu_->setEnabled(true);
}

void set_nameLayer::onMonth(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    // Over its own field, leaving the day in sight.
    openPicker("img_month.png", eng::Vec2(228, 344), 12, 12, true);
}

void set_nameLayer::chooseMonth(eng::Ref* sender) {
    GameAudio::shared().playEffect(31);
    // The tag is read before closePicker, which removes the tapped cell together with its panel.
    player_->birthMonth = static_cast<eng::Node*>(sender)->getTag();
    monthLabel_->setString(number(player_->birthMonth));
    closePicker();
    // A new month can be shorter than the recorded day: 31 January turned to February becomes the
    // 28th. The day is not remembered, so going back to January leaves it at 28.
    player_->birthDay = clampDay(player_->birthMonth, player_->birthDay);
    dayLabel_->setString(number(player_->birthDay));
}

void set_nameLayer::onday(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    // The enabled count follows the recorded month, so chooseDay can take the tag without clamping
    // it.
    openPicker("img_day.png", eng::Vec2(124, 344), 33, daysInMonth(player_->birthMonth), false);
}

void set_nameLayer::chooseDay(eng::Ref* sender) {
    GameAudio::shared().playEffect(31);
    player_->birthDay = static_cast<eng::Node*>(sender)->getTag();
    dayLabel_->setString(number(player_->birthDay));
    closePicker();
}

// Name.

void set_nameLayer::editingDidBegin(eng::TextField*) {
    eng::logDebug("name field: editing began");
}

void set_nameLayer::textChanged(eng::TextField*, const std::string& text) {
    eng::logDebug("name field: %s", text.c_str());
}

void set_nameLayer::editingDidEnd(eng::TextField* field) {
    // Ending with an empty field fills in the caption's name, so the record does not receive an
    // empty one from here.
    if (field->getText().empty()) field->setText(BoPoint::caption("kidName", "小养"));
    // Ending the editing without return (a tap elsewhere) keeps what was typed too.
    player_->kidName = field->getText();
}

void set_nameLayer::returnPressed(eng::TextField* field) {
    // Return on an empty field keeps the recorded name.
    if (!field->getText().empty()) player_->kidName = field->getText();
}

void set_nameLayer::onSetName(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    // Typing is ended before kidName is read, so that a name still being entered can reach the
    // record first.
    if (nameField_->isEditing()) nameField_->detachWithIME();
    const std::string name = cleanName(player_->kidName);
    // The cleaned name goes back to both the field and the record, so the two agree before the
    // next screen opens.
    nameField_->setText(name);
    player_->kidName = name;
    ScreenRouter::instance().show(screen::kCallName);
}

void set_nameLayer::keyBackClicked() {
    // One press undoes one thing, in this order, and leaves the screen when nothing is open. The
    // handlers ignore their sender, so nullptr will do.
    if (nameField_->isEditing()) {
        nameField_->detachWithIME();
    } else if (notice_) {
        functionNotiing(nullptr);
    } else if (picker_) {
        closePicker();
    } else {
        quit(nullptr);
    }
}

// Nothing is rolled back here: a name or birthday already written to the record stays in it.
void set_nameLayer::quit(eng::Ref*) {
    ScreenRouter::instance().show(screen::kTitle);
}
