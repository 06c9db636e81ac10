/*
 * Decides which event of a condition table happens now. The search tests the rows in file order
 * against the player, the place and the course just taken, collects those that fit, and lets
 * choose settle on one event number. A row is judged by counting: each condition raises need, each
 * one met raises have, and the row fits when the two are equal. Nothing here changes the player.
 */
#include "state/EventConditions.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Random.h"
#include "foundation/TueUtils.h"
#include "state/Attributes.h"
#include "state/Player.h"

namespace {

std::string decimal(int value) {
    return std::to_string(value);
}

// One "." list of a date part holds the value, or "n" for any.
bool dateListHolds(const std::string& list, int value) {
    for (const std::string& piece : TueUtils::split(list, ".")) {
        if (piece == "n") return true;
        if (!piece.empty() && TueUtils::toInt(piece) == value) return true;
    }
    return false;
}

// Example: "1.2|n|15" fits the 15th of any month in year 1 or 2. A malformed cell counts as an
// unmet condition.
bool dateFits(const std::string& cell, const Player& player, const std::string& num) {
    StringArray parts = TueUtils::split(cell, "|");
    if (parts.size() != 3) {
        eng::log("event row %s: date \"%s\" is not years|months|days; the date does not fit", num.c_str(),
                 cell.c_str());
        return false;
    }
    return dateListHolds(parts[0], player.year) && dateListHolds(parts[1], player.month) &&
           dateListHolds(parts[2], player.day);
}

int valueOf(const Dict& dict, const std::string& key) {
    return TueUtils::toInt(dict.value(key));
}

// A bound: v >= 0 asks at least v, a negative one at most -v.
bool boundHolds(int have, int bound) {
    // 30 asks for 30 or more and -30 for 30 or less. 0 belongs to the first case, so no bound can
    // express "at most 0".
    return bound >= 0 ? have >= bound : have <= -bound;
}

bool listHolds(const std::string& list, int value) {
    for (const std::string& piece : TueUtils::split(list, "|"))
        if (!piece.empty() && TueUtils::toInt(piece) == value) return true;
    return false;
}

// Blocks of the courses of a "|" list, together.
int blocksOf(const Player& player, const std::string& list) {
    // Summed in a wider type and capped, so large counts cannot wrap to a negative. A course
    // listed twice is counted twice.
    long long blocks = 0;
    for (const std::string& id : TueUtils::split(list, "|"))
        if (!id.empty()) blocks += valueOf(player.classDays, decimal(TueUtils::toInt(id)));
    return static_cast<int>(std::min<long long>(blocks, INT_MAX));
}

}  // namespace

std::string EventConditions::topPerson(const Dict& favour) {
    std::string top;
    int best = 0;
    for (const auto& entry : favour) {
        int v = TueUtils::toInt(entry.second);
        // The strict comparison gives a tie to the person who comes first in the dictionary; with
        // nobody above 0 the name stays empty.
        if (v > best) {
            best = v;
            top = entry.first;
        }
    }
    return top;
}

// Empty cells set no condition, and keys not handled below, such as "priority" or "classnum", are
// passed over. A row without a single condition therefore fits, as 0 equals 0.
bool EventConditions::rowFits(const Dict& row, const Player& player, int place, int course, int* needOut,
                              int* haveOut) {
    int need = 0;
    int have = 0;
    const std::string num = decimal(TueUtils::toInt(row.value("num")));
    for (const auto& cellEntry : row) {
        const std::string& key = cellEntry.first;
        const std::string& cell = cellEntry.second;
        if (cell.empty()) continue;
        const int value = TueUtils::toInt(cell);

        if (key == "bg") {
            ++need;
            if (value == place) ++have;
        } else if (key == "date") {
            ++need;
            if (dateFits(cell, player, num)) {
                ++have;
                eng::logDebug("日期对了");
            }
        } else if (key == "task") {
            // Each listed event is its own condition: for "12|15" with only 12 seen, need grows by
            // 2 and have by 1.
            for (const std::string& id : TueUtils::split(cell, "|")) {
                ++need;
                if (TueUtils::containsString(player.seenEvents, id)) ++have;
            }
        } else if (key == "never") {
            // Events none of which may have been seen (another person's confession, say).
            for (const std::string& id : TueUtils::split(cell, "|")) {
                ++need;
                if (!TueUtils::containsString(player.seenEvents, id)) ++have;
            }
        } else if (key == "only") {
            // Only the presence of the cell matters, not its value: the row's own event must not
            // have been seen yet.
            ++need;
            if (!TueUtils::containsString(player.seenEvents, num)) ++have;
        } else if (key == "class" || key == "work") {
            ++need;
            const int required = TueUtils::toInt(row.value(key == "class" ? "classnum" : "worknum"));
            // Enough blocks alone do not suffice; the course just taken must also be the one
            // named.
            if (value == course && valueOf(player.classDays, decimal(course)) >= required) ++have;
        } else if (key == "age") {
            ++need;
            if (listHolds(cell, player.getAgeGroup())) ++have;
        } else if (key == "course") {
            // Courses she attended: their blocks together against "coursenum" (1 when empty).
            ++need;
            const std::string bound = row.value("coursenum");
            // For "3|4" with "coursenum" 10, 6 blocks of course 3 and 4 of course 4 are enough; a
            // "coursenum" of -5 asks for 5 or fewer together.
            if (boundHolds(blocksOf(player, cell), bound.empty() ? 1 : TueUtils::toInt(bound))) ++have;
        } else if (key == "flag") {
            for (const std::string& flag : TueUtils::split(cell, "|")) {
                if (flag.empty()) continue;
                ++need;
                if (TueUtils::containsString(player.monthFlags, flag) ||
                    TueUtils::containsString(player.worldFlags, flag))
                    ++have;
            }
        } else if (key == "gift") {
            ++need;
            // A cell with a value other than 1 can never be met, so it keeps the row from fitting.
            if (value == 1 && TueUtils::containsString(player.worldFlags, "dance")) ++have;
        } else if (Attributes::isAttribute(key)) {
            ++need;
            if (boundHolds(valueOf(player.attributes, key), value)) ++have;
        } else if (TueUtils::containsString(Player::favourKeys(), key)) {
            ++need;
            if (boundHolds(valueOf(player.favour, key), value)) ++have;
        } else if (key == "lovetop") {
            ++need;
            const std::string target = "man" + cell;
            // Favour of exactly 10 overrides the ranking: once somebody has it, the target must
            // have it too, and several people at 10 each qualify. Only when nobody does is the
            // highest favour compared.
            bool anyTen = false;
            bool targetIsTen = false;
            for (const auto& person : player.favour) {
                if (TueUtils::toInt(person.second) != 10) continue;
                anyTen = true;
                if (person.first == target) targetIsTen = true;
            }
            if (!anyTen) {
                if (topPerson(player.favour) == target) ++have;
            } else if (targetIsTen) {
                // A person at exactly 10 settles the row: later cells are not looked at.
                ++have;
                // Conditions counted before this cell still have to hold, so the column order of
                // the table decides which ones are skipped.
                break;
            }
        }
    }
    eng::logDebug("cannow is %d, con need is %d", have, need);
    if (needOut) *needOut = need;
    if (haveOut) *haveOut = have;
    return have == need;
}

int EventConditions::choose(const std::vector<const Dict*>& fitting) {
    if (fitting.empty()) {
        eng::logDebug("DYM DOWN!!!!!!");
        return 0;
    }
    // A lone fitting row wins whatever its priority, even one above 9 that would be ignored among
    // several.
    if (fitting.size() == 1) return TueUtils::toInt(fitting.front()->value("num"));
    std::vector<int> pool;
    int fixed = 0;
    // Among several, priority 1 rows share a random draw and beat the rest. Without them the last
    // row with a priority of 9 or less wins, since each overwrites the one before; if there is
    // none, the result is 0. Example: events 11 and 12 at priority 1 and 13 at 5 leave 11 and 12
    // in the pool, and a draw of 7 picks index 7 % 2 = 1, event 12.
    for (const Dict* row : fitting) {
        const int priority = TueUtils::toInt(row->value("priority"));
        const int num = TueUtils::toInt(row->value("num"));
        if (priority == 1)
            pool.push_back(num);
        else if (priority <= 9)
            fixed = num;
    }
    if (pool.empty()) return fixed;
    return pool[eng::Random::gameSeededNow().next() % pool.size()];
}

bool EventConditions::isFixedChoice(const std::vector<Dict>& rows, int id) {
    // The first row with this number answers; an unknown number counts as not fixed.
    for (const Dict& row : rows)
        if (TueUtils::toInt(row.value("num")) == id) return TueUtils::toInt(row.value("priority")) != 1;
    return false;
}

int EventConditions::search(const std::vector<Dict>& rows, const Player& player, int place, int course) {
    eng::logDebug("DYM BEGAN");
    eng::logDebug("dyc Arrays count is%d", static_cast<int>(rows.size()));
    std::vector<const Dict*> fitting;
    for (const Dict& row : rows) {
        const int num = TueUtils::toInt(row.value("num"));
        eng::logDebug("开始 DebugCount :%i", num);
        // A row numbered 0 ends the table: rows after it are not tested, even if they are filled
        // in.
        if (num == 0) break;
        if (rowFits(row, player, place, course)) {
            eng::logDebug("DebugCount !!!!!!!!!");
            // Points into the caller's table, which must stay unchanged until choose has returned.
            fitting.push_back(&row);
        }
    }
    return choose(fitting);
}
