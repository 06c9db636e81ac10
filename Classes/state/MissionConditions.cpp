/*
 * Decides whether a mission's condition holds for the player, from its row in missions.plist. met
 * finds the row by tag and passes it to rowMet, which picks a test by the row's kind. A missing or
 * unreadable row is logged and counts as not met, so bad data never completes a mission.
 */
#include "state/MissionConditions.h"

#include <cstdlib>

#include "base/Log.h"
#include "foundation/Plists.h"
#include "foundation/TueUtils.h"
#include "state/Player.h"

namespace {

// One lasting empty value lets rowOf return a reference even when no row matches; met recognises
// it with isNone.
const eng::PlistValue kNone;

int attribute(const Player& player, const std::string& key) {
    return std::atoi(player.attributes.value(key, "0").c_str());
}

bool seenAny(const eng::PlistValue& ids, const Player& player) {
    for (size_t i = 0; i < ids.size(); ++i)
        if (TueUtils::containsString(player.seenEvents, ids.at(i).asString())) return true;
    return false;
}

// The outfits she owns: owned items that a list of "Clothes.plist" names (hair and head dresses are not).
long long ownedClothes(const Player& player) {
    const eng::PlistValue& lists = Plists::get("Clothes.plist");
    long long n = 0;
    for (const std::string& item : player.ownedItems) {
        // The flag makes an item named by several lists count once, and it stops further
        // comparisons after a match.
        bool outfit = false;
        for (const std::string& key : lists.keys())
            for (size_t i = 0; i < lists.get(key).size() && !outfit; ++i)
                outfit = lists.get(key).at(i).asString() == item;
        if (outfit) ++n;
    }
    return n;
}

}  // namespace

long long MissionConditions::count(const std::string& name, const Player& player) {
    if (name == "coins") return player.coins;
    if (name == "photos") return static_cast<long long>(player.albumCg1.size());
    if (name == "items") return static_cast<long long>(player.ownedItems.size());
    if (name == "clothes") return ownedClothes(player);
    if (name == "shares") return player.shareCount;
    if (name == "followed") return player.followFlag;
    if (name == "attended") return player.attendShared;
    // -1 marks an unknown name, which rowMet tells apart from a real count of 0.
    return -1;
}

bool MissionConditions::rowMet(const eng::PlistValue& row, const Player& player) {
    const std::string kind = row.get("kind").asString();
    const std::string key = row.get("attribute").asString();
    const long long threshold = row.get("threshold").asInt();
    const int tag = static_cast<int>(row.get("tag").asInt());
    if (kind == "seen") {
        // A row without ids drops out of the chain to the log below, as do an empty key and an
        // unknown kind.
        if (row.get("ids").size() > 0) return seenAny(row.get("ids"), player);
    } else if (kind == "flag") {
        // The flag has to be present and equal to 1; another number does not count as set.
        if (!key.empty())
            return player.buyFlags.contains(key) && std::atoi(player.buyFlags.value(key, "0").c_str()) == 1;
    } else if (kind == "attribute") {
        // The comparison is strict and on whole points: with threshold 50, "50.9" reads as 50 and
        // fails, while 51 passes.
        if (!key.empty()) return attribute(player, key) > threshold;
    } else if (kind == "count") {
        const long long have = count(key, player);
        if (have >= 0) return have > threshold;
    }
    eng::log("missions.plist: mission %d cannot be read (kind \"%s\", attribute \"%s\")", tag, kind.c_str(),
             key.c_str());
    return false;
}

const eng::PlistValue& MissionConditions::rowOf(const eng::PlistValue& rows, int tag) {
    // If two rows share a tag, the first one wins. The result refers into rows, so it must not
    // outlive them.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows.at(i).get("tag").asInt() == tag) return rows.at(i);
    return kNone;
}

bool MissionConditions::met(int tag, const Player& player) {
    const eng::PlistValue& row = rowOf(Plists::get("missions.plist"), tag);
    if (row.isNone()) {
        eng::log("missions.plist: no row for mission %d", tag);
        return false;
    }
    return rowMet(row, player);
}
