#pragma once
// What each mission waits for, read from the rows of "missions.plist" (one row a mission tag):
//   kind "seen"       any event of "ids" seen
//   kind "flag"       the shop flag "attribute" is 1
//   kind "attribute"  the attribute "attribute" above "threshold"
//   kind "count"      one of the player's counts above "threshold": "attribute" names it (coins,
//                     photos, items, clothes (outfits only), shares, followed, attended)
// A row that cannot be read (an unknown kind or count, no ids, no attribute) is never met, with a log
// line; so is a tag that has no row.
#include <string>

#include "platform/Plist.h"

class Player;

class MissionConditions {
  public:
    // Whether the row's condition holds for the player.
    static bool rowMet(const eng::PlistValue& row, const Player& player);
    // The row of `tag` in `rows` (an array of dicts); a None value when there is none.
    static const eng::PlistValue& rowOf(const eng::PlistValue& rows, int tag);
    // Whether mission `tag` is fulfilled by the rows of "missions.plist".
    static bool met(int tag, const Player& player);
    // The player's count of that name, or -1 when no count has that name.
    static long long count(const std::string& name, const Player& player);
};
