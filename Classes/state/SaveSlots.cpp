/*
 * Copies a game between the numbered slots and slot 0, which holds the running game. save writes
 * the player's own string and the history of slot 0 to the chosen slot; load copies both back to
 * slot 0 before the player reads them. The world string is not part of the copy, so coins and
 * albums carry over.
 */
#include "state/SaveSlots.h"

#include <cstdlib>

#include "base/Log.h"
#include "foundation/BoPoint.h"
#include "foundation/InterfaceTexts.h"
#include "foundation/TueUtils.h"
#include "platform/UserDefault.h"
#include "state/GrowthHistory.h"
#include "state/MonthOpening.h"
#include "state/Player.h"

SaveSlots::Summary SaveSlots::summarize(const std::string& slotString) {
    Summary s;
    const StringArray items = Player::split(slotString, ">");
    // Index 8, the age, is the last item needed. The indexes follow the order of slotFields in
    // Player.cpp.
    if (items.size() < 9) return s;
    s.year = std::atoi(items[5].c_str());
    s.month = std::atoi(items[6].c_str());
    s.age = std::atoi(items[8].c_str());
    s.name = items[2];
    s.empty = s.year < 1 || s.month < 1 || s.month > 12;
    return s;
}

std::string SaveSlots::dateLine(const Summary& s) {
    if (s.empty) return BoPoint::RB(InterfaceTexts::kSlotEmpty);
    std::string text =
        TueUtils::m_replace(BoPoint::RB(InterfaceTexts::kSlotDate), std::to_string(s.year), "{Y}");
    return TueUtils::m_replace(text, std::to_string(s.month), "{M}");
}

std::string SaveSlots::nameLine(const Summary& s) {
    if (s.empty) return BoPoint::RB(InterfaceTexts::kSlotEmpty);
    std::string text = TueUtils::m_replace(BoPoint::RB(InterfaceTexts::kSlotName), s.name, "{NAME}");
    return TueUtils::m_replace(text, std::to_string(s.age), "{AGE}");
}

SaveSlots::Summary SaveSlots::summary(int slot) {
    if (!isSlot(slot)) return Summary();
    return summarize(BoPoint::loadStringFromXML(Player::slotKey(slot)));
}

bool SaveSlots::save(int slot, const Player& player) {
    if (!isSlot(slot)) {
        eng::log("save slot %d: there is no such slot", slot);
        return false;
    }
    eng::UserDefault::Batch batch;
    BoPoint::saveStringFromXML(player.slotString(), Player::slotKey(slot));
    GrowthHistory::copy(0, slot);
    const bool ok = batch.commit();
    eng::log(ok ? "saved slot %d" : "save slot %d: the write failed", slot);
    return ok;
}

bool SaveSlots::load(int slot, Player& player) {
    if (!isSlot(slot)) {
        eng::log("load slot %d: there is no such slot", slot);
        return false;
    }
    const std::string text = BoPoint::loadStringFromXML(Player::slotKey(slot));
    // parseSlotString accepts any text and fills gaps with defaults, so an empty slot has to be
    // turned away here.
    if (summarize(text).empty) {
        eng::log("load slot %d: the slot is empty", slot);
        return false;
    }
    eng::UserDefault::Batch batch;
    BoPoint::saveBoolToXML(true, "playerInfo");
    BoPoint::saveStringFromXML(text, Player::slotKey(0));
    GrowthHistory::copy(slot, 0);
    // The player changes only after the write has succeeded, so on failure memory still holds the
    // running game. loadProfile reads the slot named by slotIndex, so that is set to 0 first.
    if (!batch.commit()) {
        eng::log("load slot %d: the write failed; the running game is kept", slot);
        return false;
    }
    player.slotIndex = 0;
    player.loadProfile();
    MonthOpening::begin(player);
    eng::log("loaded slot %d", slot);
    return true;
}
