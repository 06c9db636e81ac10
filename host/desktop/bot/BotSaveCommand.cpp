// The driver's `check-save`: the saved record, read back from the disk, is whole (the flag and both
// strings) and loads back unchanged, with its calendar and attributes in range.
#include "bot/Bot.h"
#include "driver/Driver.h"
#include "driver/DriverHooks.h"
#include "state/Player.h"

namespace {

// Goes from the raw record to its meaning: first the flag and strings are read back, then Bot
// compares the record, and only then is the slot string parsed into a scratch Player for the range
// checks. With no save the answer is ok, not a failure.
CommandResult checkSaveCommand(Driver&, const std::vector<std::string>& args) {
    if (!args.empty()) return CommandResult::error("usage: check-save");
    bool hasSave = false;
    std::string slot, world;
    if (!Bot::readSavedRecord(hasSave, slot, world))
        return CommandResult::failed("check-save: the store cannot be read back from the disk");
    if (!hasSave) return CommandResult::ok("ok check-save no save");
    const std::string why = Bot::checkSavedRecord();
    if (!why.empty()) return CommandResult::failed("check-save: " + why);
    Player* saved = new Player();
    saved->parseSlotString(slot);
    std::vector<std::string> bad = Bot::attributesOutOfRange(*saved);
    const std::string calendar =
        "year " + std::to_string(saved->year) + " month " + std::to_string(saved->month);
    // Both ends count as sound: year 7 month 12 passes, year 8 month 1 or month 0 fails.
    const bool calendarSound =
        saved->year >= 1 && saved->year <= 7 && saved->month >= 1 && saved->month <= 12;
    // The calendar text, its verdict and the attribute list are all taken before this, as saved
    // must not be touched after release().
    saved->release();
    if (!calendarSound) return CommandResult::failed("check-save: the saved calendar is " + calendar);
    // Only the first attribute out of range is named, and only when the calendar is sound.
    if (!bad.empty()) return CommandResult::failed("check-save: " + bad.front());
    return CommandResult::ok("ok check-save " + calendar);
}

const bool added = DriverCommands::add("check-save", "",
                                       "fail unless the saved record loads back unchanged, with a sound "
                                       "calendar and attributes in 0..999",
                                       &checkSaveCommand);

}  // namespace
