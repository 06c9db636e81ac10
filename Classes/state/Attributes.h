#pragma once
// The child's attributes: their keys (one list for the whole game), the number of each one's change
// icon and their display names from "AttributeName.plist", read once.
#include <string>
#include <utility>
#include <vector>

#include "data/OrderedDict.h"

namespace Attributes {

// The twelve attribute keys, in the order the player record stores them.
const StringArray& keys();
bool isAttribute(const std::string& key);
// Picture number of the change icons "att%d_1.png" / "att%d_2.png" of an attribute or "coins"; 0 for
// any other key.
int iconNumber(const std::string& key);

// The keys of "AttributeName.plist" (the attributes and "coins") in its order, the display order of
// changes.
StringArray displayOrder();
// Key to display name; empty for a key the plist does not name.
std::string nameOf(const std::string& key);
Dict names();

// The attribute bonuses of a reward or item record in display order, without "coins" and zero cells.
std::vector<std::pair<std::string, int>> bonusesOf(const Dict& record);

}  // namespace Attributes
