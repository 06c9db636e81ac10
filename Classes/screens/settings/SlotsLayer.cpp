/*
 * Shows the save slots as rows on a modal panel and moves a game between GameState::player() and
 * SaveSlots. Each button press enters through saveSlot or loadSlot, which either act at once or
 * put up a ConfirmPopup whose callback runs writeSlot or readSlot. After a write the row is read
 * again from SaveSlots, so the display follows what is stored. A successful load replaces the
 * shared player and leaves for another screen; from then on leaving_ blocks further presses.
 */
#include "screens/settings/SlotsLayer.h"

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "foundation/BoPoint.h"
#include "foundation/GameAudio.h"
#include "foundation/InterfaceTexts.h"
#include "foundation/ScreenNames.h"
#include "foundation/ScreenRouter.h"
#include "menu/Menu.h"
#include "sprites/Sprite.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "state/SaveSlots.h"
#include "text/Label.h"
#include "ui/ConfirmPopup.h"
#include "ui/FrameSheets.h"
#include "ui/MenuItemSpriteScale.h"

namespace {

const int kPopupZ = 10;
const int kPriority = -130;
const eng::Color3B kDateColor(115, 67, 56);
const eng::Color3B kNameColor(125, 57, 54);
const eng::Color3B kEmptyColor(128, 110, 100);

}  // namespace

SlotsLayer* SlotsLayer::create(bool canSave) {
    return eng::createObject<SlotsLayer>(canSave);
}

bool SlotsLayer::init(bool canSave) {
    if (!initPanel("bg_slots.png", kPriority, eng::Vec2(556, 676))) return false;
    canSave_ = canSave;

    // One entry more than there are slots, so a slot number from 1 up is its own index and entry 0
    // stays blank. The vector must have its full size before addRow takes references into it.
    rows_.resize(SaveSlots::kCount + 1);
    // Rows run downwards 170 apart: slot 1 stands at y 545, slot 2 at 375.
    for (int slot = 1; slot <= SaveSlots::kCount; ++slot) addRow(slot, 545.0f - 170 * (slot - 1));
    return true;
}

// Builds the plate of one slot and stores its labels and load button in rows_. The closing showRow
// call fills them in, so the row must be complete by then. canSave_ must already be set, as it
// decides which buttons are made.
void SlotsLayer::addRow(int slot, float y) {
    eng::Sprite* plate = FrameSheets::localFrame("slot_row.png");
    plate->setPosition(300, y);
    panel_->addChild(plate);
    Row& row = rows_[static_cast<size_t>(slot)];

    row.date = eng::Label::create("", "Helvetica-Bold", 34, eng::Size(330, 44), eng::TextHAlignment::Left,
                                  eng::TextVAlignment::Center);
    row.date->setAnchorPoint(eng::Vec2(0, 0.5f));
    row.date->setPosition(26, 100);
    plate->addChild(row.date);
    row.name = eng::Label::create("", "Helvetica-Bold", 28, eng::Size(330, 40), eng::TextHAlignment::Left,
                                  eng::TextVAlignment::Center);
    row.name->setAnchorPoint(eng::Vec2(0, 0.5f));
    row.name->setPosition(26, 48);
    plate->addChild(row.name);

    std::vector<eng::MenuItem*> items;
    if (canSave_) {
        auto* save = MenuItemSpriteScale::itemFromNormalSprite(
            FrameSheets::localFrame("button_slot_save.png"), FrameSheets::localFrame("button_slot_save.png"),
            [this, slot](eng::Ref*) { saveSlot(slot); });
        save->setPosition(450, 110);
        items.push_back(save);
    }
    auto* load = MenuItemSpriteScale::itemFromNormalSprite(
        FrameSheets::localFrame("button_slot_load.png"), FrameSheets::localFrame("button_slot_load.png"),
        FrameSheets::localFrame("button_slot_load_grey.png"), [this, slot](eng::Ref*) { loadSlot(slot); });
    // With a save button above it the load button sits at 40; alone it takes the middle, at 75.
    load->setPosition(450, canSave_ ? 40 : 75);
    items.push_back(load);
    row.load = load;
    eng::Menu* menu = eng::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    menu->setTouchPriority(kPriority);
    plate->addChild(menu);
    showRow(slot);
}

// Reads the slot's summary afresh on each call, so it serves both the first display and the
// refresh after a save.
void SlotsLayer::showRow(int slot) {
    Row& row = rows_[static_cast<size_t>(slot)];
    const SaveSlots::Summary summary = SaveSlots::summary(slot);
    row.date->setString(SaveSlots::dateLine(summary));
    row.date->setColor(summary.empty ? kEmptyColor : kDateColor);
    row.name->setString(summary.empty ? "" : SaveSlots::nameLine(summary));
    row.name->setColor(kNameColor);
    row.load->setEnabled(!summary.empty);
}

void SlotsLayer::saveSlot(int slot) {
    if (leaving_ || isClosing() || !canSave_) return;
    GameAudio::shared().playEffect(31);
    // An empty slot has nothing to lose and is written without a question.
    if (SaveSlots::summary(slot).empty) {
        writeSlot(slot);
        return;
    }
    ConfirmPopup::show(
        this, kPopupZ, BoPoint::RB(InterfaceTexts::kSlotOverwrite), [this, slot] { writeSlot(slot); },
        kPriority - 2);
}

// The notice appears only when the save succeeded, but the row is redrawn either way, to show what
// the slot now holds.
void SlotsLayer::writeSlot(int slot) {
    if (SaveSlots::save(slot, GameState::player())) notice(BoPoint::RB(InterfaceTexts::kSlotSaved));
    showRow(slot);
}

void SlotsLayer::loadSlot(int slot) {
    if (leaving_ || isClosing()) return;
    GameAudio::shared().playEffect(31);
    if (SaveSlots::summary(slot).empty) return;
    // A running game (on the hub, or a saved one the title would continue) is replaced: ask first.
    if (canSave_ || BoPoint::loadBoolFromXML("playerInfo")) {
        ConfirmPopup::show(
            this, kPopupZ, BoPoint::RB(InterfaceTexts::kSlotReplace), [this, slot] { readSlot(slot); },
            kPriority - 2);
        return;
    }
    readSlot(slot);
}

void SlotsLayer::readSlot(int slot) {
    // The load fills the shared player in place. leaving_ is set only after it succeeds, so a
    // failed load leaves the pop-up usable.
    if (leaving_ || !SaveSlots::load(slot, GameState::player())) return;
    leaving_ = true;
    // The year is the loaded game's. Years up to 6 go on at the hub; from 7 on the endings screen
    // opens with replayEnding set to 1. The flag is written in both cases, so no value from an
    // earlier visit lingers.
    if (GameState::player().year < 7) {
        GameState::title().replayEnding = 0;
        ScreenRouter::instance().show(screen::kHub);
    } else {
        GameState::title().replayEnding = 1;
        ScreenRouter::instance().show(screen::kEndings);
    }
}

void SlotsLayer::notice(const std::string& text) {
    eng::Label* label = eng::Label::create(text, "Helvetica-Bold", 32);
    label->setColor(kDateColor);
    label->setPosition(300, 40);
    panel_->addChild(label, 5);
    // The text stays 1 s, fades for 0.5 s and then removes itself, so nobody has to keep a pointer
    // to it.
    label->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::FadeOut::create(0.5f),
                                           eng::RemoveSelf::create()));
}

void SlotsLayer::keyBackClicked() {
    // One press cancels one question and returns at once, which also ends the loop before it could
    // walk on over children the cancel may have changed. Without an open question the panel's own
    // handling applies.
    for (eng::Node* child : getChildren())
        if (auto* popup = dynamic_cast<ConfirmPopup*>(child)) {
            popup->cancel();
            return;
        }
    ModalPanel::keyBackClicked();
}
