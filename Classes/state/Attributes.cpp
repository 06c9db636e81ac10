/*
 * Joins a fixed table of attribute keys and icon numbers with the display names in a plist. The
 * two have separate orders: keys follows the table, while displayOrder, names and bonusesOf follow
 * the plist. "coins" is not in the table, so isAttribute rejects it, though iconNumber knows it.
 */
#include "state/Attributes.h"

#include <cstdlib>

#include "foundation/BoPoint.h"
#include "foundation/Plists.h"

namespace {

struct Attribute {
    const char* key;
    // Not the row's position: "thoughtfulness" is the seventh row but has icon 9.
    int icon;
};

// In the order of the player record; `icon` numbers the change pictures.
const Attribute kAttributes[] = {
    {"physical_power", 1}, {"iq", 2},          {"force", 3},          {"magic", 4},
    {"glamour", 5},        {"temperament", 6}, {"thoughtfulness", 9}, {"sin", 10},
    {"tired", 12},         {"morality", 7},    {"popularity", 11},    {"feel", 8},
};
const int kCoinsIcon = 13;

const eng::PlistValue& namePlist() {
    return Plists::get(BoPoint::LB("AttributeName.plist"));
}

}  // namespace

const StringArray& Attributes::keys() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const StringArray all = [] {
        StringArray out;
        for (const Attribute& a : kAttributes) out.push_back(a.key);
        return out;
    }();
    return all;
}

bool Attributes::isAttribute(const std::string& key) {
    for (const Attribute& a : kAttributes)
        if (key == a.key) return true;
    return false;
}

int Attributes::iconNumber(const std::string& key) {
    if (key == "coins") return kCoinsIcon;
    for (const Attribute& a : kAttributes)
        if (key == a.key) return a.icon;
    return 0;
}

StringArray Attributes::displayOrder() {
    return namePlist().keys();
}

std::string Attributes::nameOf(const std::string& key) {
    return namePlist().get(key).asString();
}

Dict Attributes::names() {
    Dict out;
    for (const auto& [key, value] : namePlist().asDict()) out.set(key, value.asString());
    return out;
}

// A record with "iq" at "5", "force" at "0" and "coins" at "20" gives the single pair "iq", 5. A
// key the plist lacks is left out even if the record holds it.
std::vector<std::pair<std::string, int>> Attributes::bonusesOf(const Dict& record) {
    std::vector<std::pair<std::string, int>> out;
    for (const std::string& key : displayOrder()) {
        if (key == "coins") continue;
        const std::string* value = record.get(key);
        if (!value || value->empty() || *value == "0") continue;
        out.emplace_back(key, static_cast<int>(std::strtol(value->c_str(), nullptr, 10)));
    }
    return out;
}
