#pragma once
// A reward row as the table writes it ("a|b" is a range drawn each time the row is applied), read as
// what can happen: its money ("−18~22", "+8~12") and the attributes it moves ("智力+4~6", "淘气−1"), so
// a course card or a wardrobe tile shows the ranges, not one draw of them.
#include <string>
#include <utility>
#include <vector>

#include "data/OrderedDict.h"

namespace RewardRanges {

// A reward cell as its lowest and highest value: "" and unreadable text give 0..0, "a|b" a..b in
// either order, "a" a..a.
std::pair<int, int> rangeOf(const std::string& cell);

// A signed range: "+4~6", "−18~22" (both ends the same sign, the smaller size first), "−1~0" and
// "−1~+2" (ends of different signs, each signed), "+3", "−1"; "0" for 0..0.
std::string signedRange(int low, int high);

// The card's money for a day of the row: what it pays ("+8~12", the pay times `rate`) or costs
// ("−18~22").
std::string money(const Dict& row, int rate);

// The attributes the row moves, in display order, without coins and cells of 0..0: "智力+4~6".
std::vector<std::string> effects(const Dict& row);

}  // namespace RewardRanges
