/*
 * Shows the form for the parent's sex and the name the parent is called by. The sex buttons, the
 * ready-made choices and the text field all write into player_ at once, so complete only has to
 * check the name, save and move on to the first event. Typed names go through savedCallName, which
 * falls back to the preset for the chosen parent. completed_ and toNameScreen_ remember how the
 * screen was left, and onExit reads them.
 */
#include "screens/character/set_callnameLayer.h"

#include "base/Log.h"
#include "foundation/BoPoint.h"
#include "foundation/GameAudio.h"
#include "foundation/ScreenNames.h"
#include "foundation/ScreenRouter.h"
#include "menu/Menu.h"
#include "screens/character/NameEntry.h"
#include "sprites/Scale9Sprite.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "text/Label.h"
#include "ui/FrameSheets.h"
#include "ui/MenuItemSpriteScale.h"
#include "ui/ScreenWaves.h"
#include "ui/TipsLayer.h"

namespace {

const eng::Color3B kChoiceColor(130, 70, 50);
const int kTipsZ = 10;

// Sets the normal and the pressed picture alike, so a marked button keeps its look while it is
// held down.
void setPicture(eng::MenuItemSprite* item, const std::string& name) {
    item->setNormalImage(FrameSheets::frame(name));
    item->setSelectedImage(FrameSheets::frame(name));
}

// parentSex is 1 for the father; any other value, including the -1 used here for the mother, gives
// the mother's word.
std::string preset(int parentSex) {
    return parentSex == 1 ? BoPoint::caption("callFather", "爸爸") : BoPoint::caption("callMother", "妈妈");
}

}  // namespace

template class ScreenOf<set_callnameLayer>;

// The texts of one parent must have consecutive numbers, beginning at kFatherTexts or
// kMotherTexts.
StringArray set_callnameLayer::choices(int parentSex) {
    StringArray names;
    const int first = parentSex == 1 ? kFatherTexts : kMotherTexts;
    for (int i = 0; i < kChoiceCount; ++i) names.push_back(BoPoint::RB(first + i));
    return names;
}

std::string set_callnameLayer::savedCallName(const std::string& text, int parentSex) {
    // A name containing '>' is dropped whole for the preset, not trimmed, and the test looks at
    // the raw text before cleaning.
    if (text.find('>') != std::string::npos) return preset(parentSex);
    const std::string clean = SaveText::clean(text);
    // A name that cleans to nothing also gives the preset, so callName is not left blank by an
    // empty entry.
    return clean.empty() ? preset(parentSex) : clean;
}

bool set_callnameLayer::init() {
    if (!BOLayer::init()) return false;
    setKeypadEnabled(true);
    player_ = &GameState::player();
    winSize_ = BoPoint::windowSize();
    chosen_ = -1;
    completed_ = 0;
    useSheets({{BoPoint::LB("PnewgameText_default.plist")},
               {"PnewgameUsual_default.plist"},
               SheetSet::kept(BoPoint::LB("PcommentText_default.plist"))});

    addChild(TipsLayer::create(), kTipsZ);
    eng::Sprite* background = FrameSheets::frame("bg_general.png");
    background->setPosition(winSize_.width / 2, winSize_.height / 2);
    addChild(background);
    panel_ = FrameSheets::frame("bg_newgame.png");
    panel_->setPosition(BoPoint::spIOS1(320, 542));
    addChild(panel_, 1);
    title_ = FrameSheets::frame(BoPoint::LB("img_create_3.png"));
    title_->setPosition(312, 444);
    panel_->addChild(title_);
    ScreenWaves::add(this, 0);

    MenuItemSpriteScale* previous = MenuItemSpriteScale::itemFromFrame(
        BoPoint::LB("button_pre.png"), eng::menuSelector(this, &set_callnameLayer::back));
    previous->setPosition(184, 84);
    MenuItemSpriteScale* close = MenuItemSpriteScale::itemFromFrame(
        "button_close.png", eng::menuSelector(this, &set_callnameLayer::quite));
    close->setFocusRole(eng::FocusRole::Back);
    close->setPosition(576, 784);
    MenuItemSpriteScale* done = MenuItemSpriteScale::itemFromFrame(
        BoPoint::LB("button_done.png"), eng::menuSelector(this, &set_callnameLayer::complete));
    done->setPosition(423, 83);
    eng::Menu* panelMenu = eng::Menu::create(previous, close, done);
    panelMenu->setPosition(0, 0);
    panel_->addChild(panelMenu);

    // The parent's sex, the field and the choices sit on the form picture, as on the name screen.
    father_ = MenuItemSpriteScale::itemFromFrame("button_sex_male_1.png",
                                                 eng::menuSelector(this, &set_callnameLayer::manMenu));
    father_->setPosition(144, 504);
    mother_ = MenuItemSpriteScale::itemFromFrame(BoPoint::LB("button_sex_female_1.png"),
                                                 eng::menuSelector(this, &set_callnameLayer::womenMenu));
    mother_->setPosition(368, 504);
    setPicture(mother_, BoPoint::LB("button_sex_female_2.png"));
    // The form opens on the mother, matching the picture set above. This has to come before
    // showChoices, which picks its texts by parentSex. setParent is not used because it would
    // overwrite the callName the field is about to show.
    player_->parentSex = -1;
    eng::Menu* sexMenu = eng::Menu::create(father_, mother_);
    sexMenu->setPosition(0, 0);
    title_->addChild(sexMenu);

    eng::Sprite* nameFrame = FrameSheets::frame("button_name.png");
    nameFrame->setPosition(256, 320);
    title_->addChild(nameFrame);
    field_ =
        eng::TextField::create(nameFrame->getContentSize(), eng::Scale9Sprite::create("butter_name_0.png"));
    field_->setPosition(nameFrame->getContentSize().width / 2, nameFrame->getContentSize().height / 2);
    // The present name is only a placeholder and the text stays empty, which lets editingDidEnd
    // tell an untouched field from a typed name.
    field_->setPlaceHolder(player_->callName);
    field_->setMaxLength(7);
    field_->setReturnType(eng::ReturnKeyType::Done);
    field_->setFont("Helvetica", 30);
    field_->setFontColor(eng::Color3B::white());
    field_->setPlaceholderFontColor(eng::Color3B::white());
    field_->setInputFlag(2);
    field_->setDelegate(this);
    nameFrame->addChild(field_);
    // The limit of 7 repeats the one given to the field, so change both together. An empty result
    // is ignored, and parentSex is read when the name arrives, not when this is attached.
    NameEntry::attach(this, nameFrame, field_, 7, [this](const std::string& name) {
        if (name.empty()) return;
        field_->setText(name);
        field_->setPlaceHolder(name);
        player_->callName = savedCallName(name, player_->parentSex);
    });

    // Each choice carries its label, so the label moves and scales with the button.
    std::vector<eng::MenuItem*> items;
    for (int i = 0; i < kChoiceCount; ++i) {
        MenuItemSpriteScale* item = MenuItemSpriteScale::itemFromFrame(
            "button_name_normal.png", eng::menuSelector(this, &set_callnameLayer::onChooseCall));
        item->setTag(kButtonTag + i);
        // Three to a row: i = 4 is the middle of the second row, at (256, 64). Its label also gets
        // the smaller font.
        item->setPosition(104.0f + (i % 3) * 152, 160.0f - (i / 3) * 96);
        eng::Label* label = eng::Label::create("", "MarkerFelt-Thin", i == 4 ? 26 : 30);
        label->setColor(kChoiceColor);
        label->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
        item->addChild(label, 1, kLabelTag + i);
        items.push_back(item);
    }
    choiceMenu_ = eng::Menu::createWithArray(items);
    choiceMenu_->setPosition(0, 0);
    title_->addChild(choiceMenu_);
    showChoices();
    return true;
}

// Refreshes texts_ and the labels together, because onChooseCall takes the name from texts_ and
// must get what the button shows.
void set_callnameLayer::showChoices() {
    const StringArray list = choices(player_->parentSex);
    for (int i = 0; i < kChoiceCount; ++i) {
        texts_[i] = list[static_cast<size_t>(i)];
        eng::Node* item = choiceMenu_->getChildByTag(kButtonTag + i);
        if (auto* label = item ? dynamic_cast<eng::Label*>(item->getChildByTag(kLabelTag + i)) : nullptr)
            label->setString(texts_[i]);
    }
}

void set_callnameLayer::resetChoiceButtons() {
    for (int i = 0; i < kChoiceCount; ++i) {
        if (auto* item = dynamic_cast<eng::MenuItemSprite*>(choiceMenu_->getChildByTag(kButtonTag + i)))
            setPicture(item, "button_name_normal.png");
    }
}

// Changing the parent discards a typed or chosen name in favour of that parent's preset. parentSex
// is set first because showChoices reads it; the _2 pictures show the picked sex.
void set_callnameLayer::setParent(int parentSex) {
    player_->parentSex = parentSex;
    player_->callName = preset(parentSex);
    field_->setText(player_->callName);
    field_->setPlaceHolder(player_->callName);
    setPicture(mother_, BoPoint::LB(parentSex == -1 ? "button_sex_female_2.png" : "button_sex_female_1.png"));
    setPicture(father_, parentSex == 1 ? "button_sex_male_2.png" : "button_sex_male_1.png");
    chosen_ = -1;
    resetChoiceButtons();
    showChoices();
}

void set_callnameLayer::womenMenu(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    setParent(-1);
}

void set_callnameLayer::manMenu(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    setParent(1);
}

void set_callnameLayer::onChooseCall(eng::Ref* sender) {
    GameAudio::shared().playEffect(31);
    const int index = static_cast<eng::Node*>(sender)->getTag() - kButtonTag;
    if (index < 0 || index >= kChoiceCount) return;
    chosen_ = index;
    // All buttons are reset before the tapped one is marked, so no more than one stands out.
    resetChoiceButtons();
    setPicture(static_cast<eng::MenuItemSprite*>(sender),
               player_->parentSex == -1 ? "button_name_female.png" : "button_name_male.png");
    showChoices();
    field_->setPlaceHolder(texts_[index]);
    field_->setText(texts_[index]);
    player_->callName = texts_[index];
}

// Clears the field for typing but leaves callName alone, so the former name can come back if
// nothing is entered.
void set_callnameLayer::editingDidBegin(eng::TextField* field) {
    field->setText("");
    field->setPlaceHolder("");
}

void set_callnameLayer::editingDidEnd(eng::TextField* field) {
    // Ending the editing without return (a tap elsewhere) keeps what was typed too.
    if (!field->getText().empty()) player_->callName = savedCallName(field->getText(), player_->parentSex);
    if (field->getText().empty() && field->getPlaceHolder().empty()) field->setPlaceHolder(player_->callName);
}

// Return on an empty field stores the preset, whereas leaving the field by a tap elsewhere keeps
// the former name.
void set_callnameLayer::returnPressed(eng::TextField* field) {
    player_->callName = savedCallName(field->getText(), player_->parentSex);
}

void set_callnameLayer::complete(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    if (completed_) return;
    // Editing ends before callName is checked and saved, so a name still being typed can arrive
    // through editingDidEnd.
    if (field_->isEditing()) field_->detachWithIME();
    // Ready-made choices are stored unchecked by onChooseCall, and an older name may not have been
    // touched at all; this pass covers both.
    player_->callName = savedCallName(player_->callName, player_->parentSex);
    completed_ = 1;
    player_->saveProfile();
    GameState::hub().fadeToMain = 1;
    ScreenRouter::instance().show(screen::kEventScene,
                                  {kFirstEvent, nullptr, screen::kHub, RouteFade::fade(1.0f)});
}

void set_callnameLayer::back(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    // Set before the router is called, because onExit reads it.
    toNameScreen_ = true;
    ScreenRouter::instance().show(screen::kNaming);
}

// With the keyboard open the key only closes it; the next press goes back to the name screen.
void set_callnameLayer::keyBackClicked() {
    if (field_->isEditing())
        field_->detachWithIME();
    else
        back(nullptr);
}

void set_callnameLayer::quite(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    ScreenRouter::instance().show(screen::kTitle);
}

void set_callnameLayer::onExit() {
    // The field must not report to a layer that is leaving the stage.
    if (field_) field_->setDelegate(nullptr);
    // Unused frames are dropped only when the form was completed; going back or closing to the
    // title leaves completed_ at 0 and keeps them cached.
    if (!toNameScreen_ && completed_) eng::SpriteFrameCache::instance().removeUnusedSpriteFrames();
    BOLayer::onExit();
}
