/*
 * Hub decisions are worked out here from the player record alone; nothing is changed, and the
 * caller carries out the result. monthStart is an ordered chain in which the first match wins. The
 * talk functions build on talkGroup, which gives the first id of a block of five, and the numeric
 * rules read attributes through points, so they share its rounding and limits.
 */
#include "state/HubRules.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "foundation/TueUtils.h"
#include "state/EventConditions.h"
#include "state/Player.h"

namespace {

bool has(const StringArray& list, const char* item) {
    return TueUtils::containsString(list, item);
}

HubRules::MonthStart banner(const char* picture, const char* flag) {
    HubRules::MonthStart m;
    m.kind = HubRules::MonthStart::Banner;
    m.picture = picture;
    m.flag = flag;
    return m;
}

HubRules::MonthStart event(int id, const char* marker = "") {
    HubRules::MonthStart m;
    m.kind = HubRules::MonthStart::Event;
    m.eventId = id;
    m.marker = marker;
    return m;
}

HubRules::MonthStart only(HubRules::MonthStart::Kind kind) {
    HubRules::MonthStart m;
    m.kind = kind;
    return m;
}

}  // namespace

HubRules::MonthStart HubRules::monthStart(const Player& p) {
    using M = MonthStart;
    const bool firstDay = p.day == 1;
    if (p.year >= 7) return only(M::Endings);
    if (p.month == 1 && firstDay && p.year > 1 && !has(p.monthFlags, "12"))
        return banner("newyear.png", "12");
    if (p.month == 3 && firstDay && !has(p.monthFlags, "15")) return banner("chunjie.png", "15");
    // Returning Nothing instead of falling through matters: the age checks and the tiredness check
    // are skipped on this day.
    if (p.month == 7 && firstDay) return only(M::Nothing);
    if (p.month == 8 && firstDay && !has(p.monthFlags, "cantalk") && p.commented != 1)
        return only(M::Nothing);
    if (p.year == 2 && p.month == 6 && firstDay && !has(p.seenEvents, "7301")) return event(7301);
    if (p.year == 1 && p.month == 5 && firstDay && !has(p.seenEvents, "101")) return event(101);
    if (p.month == 9 && firstDay && !has(p.monthFlags, "12")) return banner("autumn.png", "12");
    // These age checks are not tied to the first day. Both raise event 37 but test their own
    // marker, so having seen it at 14 does not block it at 16.
    if (p.age == 14 && !has(p.seenEvents, "99937")) return event(37, "99937");
    if (p.age == 16 && !has(p.seenEvents, "99837")) return event(37, "99837");
    return only(M::Tiredness);
}

int HubRules::talkGroup(int topic, const Player& p) {
    const bool naughty = points(p, "sin") >= 100;
    if (topic == 1) return naughty ? 206 : 201;
    if (topic != 2 && topic != 3) return 0;
    if (p.year > 6) return 0;
    const int period = p.year <= 2 ? 0 : p.year <= 4 ? 1 : 2;  // years 1-2, 3-4, 5-6
    // Topic 3 in year 4 with sin at 100 gives 221 + 20 + 5 = 246, so its talks are 246 to 250. The
    // steps of 5, 10 and 20 keep the blocks from overlapping.
    return (topic == 2 ? 211 : 221) + 20 * period + (naughty ? 5 : 0);
}

std::string HubRules::talkList(int topic, const Player& p) {
    const int first = talkGroup(topic, p);
    std::string list;
    for (int k = 0; first != 0 && k < 5; ++k) list += (k ? "|" : "") + std::to_string(first + k);
    return list;
}

std::string HubRules::talkList(int topic, const Player& p, const std::vector<Dict>& conditions) {
    const int first = talkGroup(topic, p);
    if (first == 0) return "";
    std::vector<int> talks;
    for (int k = 0; k < 5; ++k) talks.push_back(first + k);
    for (const Dict& row : conditions) {
        const int id = TueUtils::toInt(row.value("num"));
        // The find keeps an id from being listed twice when its row repeats or names one of the
        // five base talks.
        if (id > 0 && TueUtils::toInt(row.value("group")) == first &&
            std::find(talks.begin(), talks.end(), id) == talks.end())
            talks.push_back(id);
    }
    std::string list;
    for (const int id : talks) {
        // The first row with the id decides; a talk without a row has no condition and stays in
        // the list.
        const auto row = std::find_if(conditions.begin(), conditions.end(),
                                      [id](const Dict& r) { return TueUtils::toInt(r.value("num")) == id; });
        if (row != conditions.end() && !EventConditions::rowFits(*row, p, 0, 0)) continue;
        list += (list.empty() ? "" : "|") + std::to_string(id);
    }
    // Only topics 2 and 3 fall back, so the recursion goes one level deep at most; topic 1 can
    // still return an empty list.
    if (list.empty() && topic != 1) return talkList(1, p, conditions);
    return list;
}

int HubRules::talkEvent(int topic, const Player& p, long draw) {
    const int first = talkGroup(topic, p);
    if (first == 0) return 0;
    // With first 201, a draw of 7 gives 201 + 7 % 5 = 203.
    return first + static_cast<int>((draw < 0 ? -draw : draw) % 5);
}

bool HubRules::talkRecordsSeen(int topic, const Player& p) {
    // On whole points this is the exact complement of talkGroup's limit of 100, so it holds just
    // when topic 1 plays the block at 201.
    return topic == 1 && points(p, "sin") <= 99;
}

int HubRules::tirednessEvent(const Player& p) {
    const int stamina = points(p, "physical_power");
    const int tired = points(p, "tired");
    if (stamina < tired) return 32;
    // Stamina 45 against tiredness 40 leaves a margin of 5 and a warning. The subtraction is done
    // in 64 bits because two ints far apart could overflow.
    const long long margin = static_cast<long long>(stamina) - tired;
    if (margin >= 1 && margin <= 9) return 30;
    return 0;
}

int HubRules::hospitalPrice(const Player& p) {
    // Tiredness "37.9" counts as 37 and costs 370; the product is formed in 64 bits and clamped
    // before it is narrowed.
    return static_cast<int>(
        std::clamp<long long>(static_cast<long long>(points(p, "tired")) * 10, INT_MIN, INT_MAX));
}

int HubRules::points(const Player& p, const std::string& key) {
    const double v = std::atof(p.attributes.value(key).c_str());
    // NaN reads as 0; anything past int's range is held at its end.
    if (!(v == v)) return 0;
    // The clamp has to come before the cast, since converting a double outside int's range is
    // undefined.
    return static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}
