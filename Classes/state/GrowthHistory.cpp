/*
 * Keeps a month-by-month record of the player's attributes for the running game and the save
 * slots. All slots share one stored string, so each change decodes the whole of it, replaces one
 * slot and writes everything back. Slot 0 is the running game, and the month-end and start calls
 * work on it alone. Within a slot, noting a month keeps the dates strictly rising.
 */
#include "state/GrowthHistory.h"

#include <cstdlib>

#include "base/Log.h"
#include "foundation/BoPoint.h"
#include "state/Player.h"

const char* const GrowthHistory::kKey = "growthHistory";

namespace {

bool readInt(const std::string& text, int& out) {
    // strtol would read an empty text as 0 with nothing left over, and it would pass for a number.
    if (text.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // Trailing characters, as in "12x", are refused. The range check also catches numbers too long
    // for strtol, which returns its limit for them.
    if (*end != '\0' || v < -1000000 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

bool readMonth(const std::string& text, GrowthHistory::Month& month) {
    const StringArray cells = Player::split(text, ",");
    const size_t attributes = Player::attributeKeys().size();
    // The count must match exactly: with 12 attributes a record has 15 cells. Adding or removing
    // an attribute key therefore makes the records already stored unreadable, and they are
    // dropped.
    if (cells.size() != 3 + attributes) return false;
    if (!readInt(cells[0], month.year) || !readInt(cells[1], month.month) || !readInt(cells[2], month.age))
        return false;
    month.values.assign(attributes, 0);
    for (size_t i = 0; i < attributes; ++i)
        if (!readInt(cells[3 + i], month.values[i])) return false;
    return true;
}

}  // namespace

std::string GrowthHistory::encode(const Slots& slots) {
    std::string out;
    for (const auto& [slot, months] : slots) {
        // An empty slot leaves no section behind, which is how clear removes one.
        if (months.empty()) continue;
        if (!out.empty()) out += ">";
        out += std::to_string(slot) + "=";
        for (size_t i = 0; i < months.size(); ++i) {
            const Month& m = months[i];
            if (i) out += "/";
            out += std::to_string(m.year) + "," + std::to_string(m.month) + "," + std::to_string(m.age);
            for (int v : m.values) out += "," + std::to_string(v);
        }
    }
    return out;
}

GrowthHistory::Slots GrowthHistory::decode(const std::string& text) {
    Slots slots;
    size_t dropped = 0;
    for (const std::string& section : Player::split(text, ">")) {
        const size_t eq = section.find('=');
        int slot = 0;
        if (eq == std::string::npos || !readInt(section.substr(0, eq), slot) || slot < 0) {
            ++dropped;
            continue;
        }
        // Two sections with the same slot number add their records to one list.
        Months& months = slots[slot];
        for (const std::string& record : Player::split(section.substr(eq + 1), "/")) {
            Month month;
            if (readMonth(record, month))
                months.push_back(month);
            else
                ++dropped;
        }
    }
    if (dropped) eng::log("growth history: %zu parts are not records and are left out", dropped);
    return slots;
}

GrowthHistory::Month GrowthHistory::of(const Player& player) {
    Month m;
    m.year = player.year;
    m.month = player.month;
    m.age = player.age;
    for (const std::string& key : Player::attributeKeys())
        m.values.push_back(std::atoi(player.attributes.value(key).c_str()));
    return m;
}

// With dates counted as year * 12 + month, year 2 month 3 is 27; noting it in a list of 25, 26,
// 27, 28 leaves 25, 26 and the new 27.
void GrowthHistory::note(Months& months, const Month& month) {
    while (!months.empty() && months.back().date() >= month.date()) months.pop_back();
    months.push_back(month);
}

GrowthHistory::Months GrowthHistory::load(int slot) {
    Slots slots = decode(BoPoint::loadStringFromXML(kKey));
    auto it = slots.find(slot);
    return it == slots.end() ? Months() : it->second;
}

void GrowthHistory::store(int slot, const Months& months) {
    // The other slots are read first so that they survive the write. Parts that decode left out
    // are gone from the store afterwards.
    Slots slots = decode(BoPoint::loadStringFromXML(kKey));
    slots[slot] = months;
    BoPoint::saveStringFromXML(encode(slots), kKey);
}

void GrowthHistory::copy(int from, int to) {
    // Copying from a slot without records empties the target.
    store(to, load(from));
}

void GrowthHistory::clear(int slot) {
    if (!BoPoint::hasKey(kKey)) return;
    store(slot, Months());
}

void GrowthHistory::noteMonthEnd(const Player& player) {
    Months months = load(0);
    note(months, of(player));
    store(0, months);
}

void GrowthHistory::start(const Player& player) {
    Months months = load(0);
    const Month now = of(player);
    // A record already there for this month stands, so later changes within the month do not
    // overwrite its opening values. If the last record has a later date, note removes it.
    if (!months.empty() && months.back().date() == now.date()) return;
    note(months, now);
    store(0, months);
}
