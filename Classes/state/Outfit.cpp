/*
 * Sorts item ids into slots, works out the outfit that results from putting one on, and moves the
 * player's attributes by the difference in bonuses. load() fills the id lists that slotOf() and
 * isSuit() search. wear() gets the new dress from dressAfter(), writes the changed slots into the
 * player and passes the old dress to follow(), which adjusts the attributes. follow() reads the
 * new outfit from player.dress, so the slots must be written before it is called.
 */
#include "state/Outfit.h"

#include <cstdio>
#include <cstdlib>

#include "foundation/Plists.h"
#include "foundation/TueUtils.h"
#include "platform/Plist.h"
#include "state/Attributes.h"
#include "state/Catalog.h"
#include "state/Player.h"

namespace {

void append(StringArray& out, const eng::PlistValue& array) {
    for (const eng::PlistValue& v : array.asArray()) out.push_back(v.asString());
}

// `format` must take exactly one int. The result is cut at 31 characters, which the short plist
// keys used here do not reach.
std::string numbered(const char* format, int n) {
    char text[32];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

}  // namespace

const char* const Outfit::kSlotKeys[4] = {"nowDressing", "hairtop", "hairback", "headDressing"};

Outfit Outfit::load() {
    Outfit o;
    const eng::PlistValue& clothes = Plists::get("Clothes.plist");
    const eng::PlistValue& heads = Plists::get("accessories.plist");
    const eng::PlistValue& hair = Plists::get("toufa.plist");
    for (int g = 1; g <= 3; ++g) {
        append(o.clothes_, clothes.get(numbered("clothes_%i", g)));
        append(o.heads_, heads.get(numbered("accessorie_%d", g)));
    }
    append(o.clothes_, clothes.get("iap1"));
    for (const char* key : {"hair_s", "hair_m", "hair_l"}) {
        append(o.tops_, hair.get(key).get("top"));
        append(o.backs_, hair.get(key).get("back"));
    }
    append(o.suits_, hair.get("hair_suit"));
    return o;
}

bool Outfit::isSuit(const std::string& id) const {
    return TueUtils::containsString(suits_, id);
}

Outfit::Slot Outfit::slotOf(const std::string& id) const {
    // The order of these tests decides for an id found in several lists: the first match wins, so
    // the suit test has to stay ahead of the one for tops.
    if (isSuit(id)) return Slot::Suit;
    if (TueUtils::containsString(backs_, id)) return Slot::Back;
    if (TueUtils::containsString(tops_, id)) return Slot::Top;
    if (TueUtils::containsString(clothes_, id)) return Slot::Clothes;
    if (TueUtils::containsString(heads_, id)) return Slot::HeadDress;
    return Slot::None;
}

Dict Outfit::dressAfter(const Dict& dress, const std::string& id, Slot slot, int ageGroup) const {
    Dict after = dress;
    // A suit sits in "hairtop", so that entry alone tells whether one is worn. It is read from
    // `dress`, the outfit before the change.
    const bool suitWorn = isSuit(dress.value("hairtop"));
    switch (slot) {
        case Slot::None:
            break;
        case Slot::Clothes:
            after.set("nowDressing", id);
            break;
        case Slot::HeadDress:
            after.set("headDressing", id == dress.value("headDressing") ? "0" : id);
            break;
        case Slot::Suit:
            after.set("hairtop", id);
            after.set("hairback", "0");
            break;
        case Slot::Back:
            // The suit has to leave "hairtop" here, or isSuit() would still find one beside the
            // new back. In age group 2 it gives way to top 206; with no suit on, the worn top
            // stays.
            if (suitWorn) after.set("hairtop", std::to_string(defaultHairTop(ageGroup)));
            after.set("hairback", id);
            break;
        case Slot::Top:
            if (suitWorn) after.set("hairback", std::to_string(defaultHairBack(ageGroup)));
            after.set("hairtop", id);
            break;
    }
    return after;
}

int Outfit::defaultOutfit(int ageGroup) {
    return ageGroup == 2 ? 77 : ageGroup == 3 ? 78 : 76;
}

int Outfit::defaultHairTop(int ageGroup) {
    return ageGroup == 2 ? 206 : ageGroup == 3 ? 229 : 183;
}

int Outfit::defaultHairBack(int ageGroup) {
    return ageGroup == 2 ? 218 : ageGroup == 3 ? 238 : 195;
}

OrderedDict<std::string, int> Outfit::bonusOf(const Dict& dress) {
    // Item records are read apart from the current reward: an event reading its own reward around a
    // figure being dressed must find it untouched.
    OrderedDict<std::string, int> sum;
    for (const char* key : kSlotKeys) {
        const std::string id = dress.value(key);
        // A "0" slot is bare, as dressAfter() leaves it when a head dress comes off, and has no
        // record to add.
        if (id.empty() || TueUtils::toInt(id) == 0) continue;
        for (const auto& [attribute, value] : Attributes::bonusesOf(Catalog::shared().reward(id)))
            sum.set(attribute, sum.value(attribute, 0) + value);
    }
    return sum;
}

Dict Outfit::wear(Player& player, const std::string& id, Slot slot) const {
    // A copy taken before any slot is written: follow() needs the old outfit to know which bonuses
    // to take back.
    const Dict before = player.dress;
    const Dict after = dressAfter(before, id, slot, player.getAgeGroup());
    // Only the slots that changed are set again, so an unchanged entry keeps its place in the save.
    for (const char* key : kSlotKeys)
        if (after.value(key) != player.dress.value(key)) player.dress.set(key, after.value(key));
    return follow(player, before);
}

Dict Outfit::follow(Player& player, const Dict& worn) {
    const OrderedDict<std::string, int> before = bonusOf(worn), now = bonusOf(player.dress);
    Dict changes;
    for (const std::string& key : Attributes::displayOrder()) {
        if (key == "coins") continue;
        // A bonus missing on one side counts as 0. Swapping an item that gives 5 for one without
        // that attribute yields -5, while two items with equal bonuses yield 0 and leave the
        // attribute untouched.
        const int d = now.value(key, 0) - before.value(key, 0);
        if (d == 0) continue;
        changes.set(key, std::to_string(d));
        double v = std::strtod(player.attributes.value(key, "0").c_str(), nullptr) + d;
        if (v > 999) v = 999;
        if (v < 0) v = 0;
        char text[32];
        // Attributes are kept as text with their fraction, so "12.5" with a change of 3 is stored
        // as "15.500000". Writing a whole number here would drop the fraction at each change of
        // clothes.
        std::snprintf(text, sizeof text, "%f", v);
        player.attributes.set(key, text);
    }
    return changes;
}
