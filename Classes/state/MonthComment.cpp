/*
 * Condenses a month report into a few numbers and uses them to choose one spoken line. of() folds
 * the closing values and the list of changes into a Month, holds() tests one condition text
 * against it, and pick() walks the entries in order, asking holds() about each until one fits.
 * Nothing is kept between calls.
 */
#include "state/MonthComment.h"

#include <cstdlib>
#include <sstream>

#include "base/Log.h"
#include "platform/Plist.h"
#include "state/Player.h"

MonthComment::Month MonthComment::of(const MonthOpening::Values& now,
                                     const std::vector<MonthOpening::Change>& changes) {
    Month month;
    month.coins = now.coins;
    const StringArray& keys = Player::attributeKeys();
    for (size_t i = 0; i < keys.size() && i < now.attributes.size(); ++i) {
        if (keys[i] == "physical_power") month.stamina = now.attributes[i];
        if (keys[i] == "tired") month.tired = now.attributes[i];
    }
    month.quiet = changes.empty();
    // Falls are not set off against rises: attribute changes of +5, -3 and +2 give gained 7, not
    // 4.
    for (const MonthOpening::Change& change : changes) {
        if (change.key == "coins")
            month.coinsBy = change.by;
        else if (change.key != "tired" && change.key != "sin" && change.by > 0)
            month.gained += change.by;
    }
    return month;
}

bool MonthComment::holds(const std::string& when, const Month& month) {
    std::istringstream words(when);
    std::string name;
    words >> name;
    long n = 0;
    // A condition that needs a number but has none skips the block below and ends at the log line,
    // so a bare "poor" counts as unknown.
    const bool hasNumber = static_cast<bool>(words >> n);
    if (name == "always") return true;
    if (name == "quiet") return month.quiet;
    if (name == "ill") return month.stamina < month.tired;
    if (hasNumber) {
        if (name == "poor") return month.coins < n;
        if (name == "worn") return month.stamina - month.tired < n;
        if (name == "gained") return month.gained >= n;
        if (name == "earned") return month.coinsBy >= n;
        if (name == "spent") return -month.coinsBy >= n;
    }
    eng::log("MonthComments.plist: \"%s\" is no condition the game knows; the entry is passed over",
             when.c_str());
    return false;
}

std::string MonthComment::pick(const eng::PlistValue& entries, const Month& month, int turn) {
    if (!entries.isArray()) return {};
    for (size_t i = 0; i < entries.size(); ++i) {
        const eng::PlistValue& entry = entries.at(i);
        if (!entry.isDict()) continue;
        const eng::PlistValue& lines = entry.get("lines");
        if (!lines.isArray() || lines.size() == 0 || !holds(entry.get("when").asString(), month)) continue;
        // Empty line lists were passed over above, so the remainder has a divisor. Turn 7 with
        // three lines takes index 1.
        const size_t k = static_cast<size_t>(std::abs(turn)) % lines.size();
        return lines.at(k).asString();
    }
    return {};
}
