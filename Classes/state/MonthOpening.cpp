/*
 * Turns the player's numbers into a comma-separated record, stores it through BoPoint under one
 * key, and later works out what has moved since. begin() writes the record; ensure() and
 * forMonth() read it back through kept(), which accepts it only if it decodes and names the
 * player's current year and month. The calendar must therefore have stepped on before begin()
 * runs, or the record is refused in the new month. changes() compares two Values and does not
 * touch the store.
 */
#include "state/MonthOpening.h"

#include <cstdlib>

#include "base/Log.h"
#include "foundation/BoPoint.h"
#include "state/Player.h"

const char* const MonthOpening::kKey = "monthOpening";

namespace {

// The whole text has to be a number: "12a" stops at the letter and is refused. The limit of a
// billion either way keeps the cast within int, and `out` is left alone on failure.
bool readInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || v < -1000000000L || v > 1000000000L) return false;
    out = static_cast<int>(v);
    return true;
}

bool sameMonth(const MonthOpening::Values& values, const Player& player) {
    return values.year == player.year && values.month == player.month;
}

bool kept(const Player& player, MonthOpening::Values& values) {
    if (!BoPoint::hasKey(MonthOpening::kKey)) return false;
    const std::string text = BoPoint::loadStringFromXML(MonthOpening::kKey);
    // The order matters: an empty text is turned down before decode() would log it, and the month
    // is compared only once `values` has been filled.
    return !text.empty() && MonthOpening::decode(text, values) && sameMonth(values, player);
}

}  // namespace

MonthOpening::Values MonthOpening::of(const Player& player) {
    Values values;
    values.year = player.year;
    values.month = player.month;
    values.coins = player.coins;
    // Only the whole part counts: an attribute stored as "12.750000" is recorded as 12.
    for (const std::string& key : Player::attributeKeys())
        values.attributes.push_back(std::atoi(player.attributes.value(key).c_str()));
    return values;
}

std::string MonthOpening::encode(const Values& values) {
    std::string out =
        std::to_string(values.year) + "," + std::to_string(values.month) + "," + std::to_string(values.coins);
    for (int v : values.attributes) out += "," + std::to_string(v);
    return out;
}

bool MonthOpening::decode(const std::string& text, Values& values) {
    const StringArray cells = Player::split(text, ",");
    const size_t attributes = Player::attributeKeys().size();
    // Cells are read into a scratch record, so the caller's `values` stays unchanged when any cell
    // is bad. The cell count is tested first because the reads after it index the cells directly.
    Values read;
    bool whole = cells.size() == 3 + attributes && readInt(cells[0], read.year) &&
                 readInt(cells[1], read.month) && readInt(cells[2], read.coins);
    read.attributes.assign(attributes, 0);
    for (size_t i = 0; whole && i < attributes; ++i) whole = readInt(cells[3 + i], read.attributes[i]);
    if (!whole) {
        eng::log("%s \"%s\" is not a month's opening; the month is taken from now", kKey, text.c_str());
        return false;
    }
    values = read;
    return true;
}

void MonthOpening::begin(const Player& player) {
    BoPoint::saveStringFromXML(encode(of(player)), kKey);
}

void MonthOpening::clear() {
    if (BoPoint::hasKey(kKey)) BoPoint::saveStringFromXML("", kKey);
}

void MonthOpening::ensure(const Player& player) {
    Values values;
    if (!kept(player, values)) begin(player);
}

MonthOpening::Values MonthOpening::forMonth(const Player& player) {
    Values values;
    if (kept(player, values)) return values;
    eng::log("no opening kept for year %d month %d; the month report counts from now", player.year,
             player.month);
    // Stored at once, so that a later report in the same month counts from this point and not from
    // a newer one.
    begin(player);
    return of(player);
}

std::vector<MonthOpening::Change> MonthOpening::changes(const Values& start, const Values& now,
                                                        const std::vector<std::string>& displayOrder) {
    const StringArray& keys = Player::attributeKeys();
    auto valueOf = [&keys](const Values& values, const std::string& key) {
        for (size_t i = 0; i < keys.size() && i < values.attributes.size(); ++i)
            if (keys[i] == key) return values.attributes[i];
        return 0;
    };
    std::vector<Change> out;
    auto add = [&out](const std::string& key, long long by) {
        if (by != 0) out.push_back({key, static_cast<int>(by)});
    };
    for (const std::string& key : displayOrder) {
        // These two are added after the loop, which fixes their place at the end wherever
        // `displayOrder` lists them.
        if (key == "tired" || key == "coins") continue;
        bool known = false;
        for (const std::string& k : keys) known = known || k == key;
        if (known) add(key, static_cast<long long>(valueOf(now, key)) - valueOf(start, key));
    }
    add("tired", static_cast<long long>(valueOf(now, "tired")) - valueOf(start, "tired"));
    // Signed, end minus start: 500 coins at the opening and 350 now give -150. The subtraction is
    // done in long long so that it cannot overflow int on the way.
    add("coins", static_cast<long long>(now.coins) - start.coins);
    return out;
}
