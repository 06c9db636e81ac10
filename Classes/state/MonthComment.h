#pragma once
// The child's word at the end of the month report, chosen by how the month went. "MonthComments.plist"
// (localised) is an array of entries {when, lines}: the first entry whose condition holds speaks one of
// its lines, the lines taking turns month by month ("|" breaks a line). Conditions:
//   poor N      the money at the month's end is below N
//   ill         she is ill (stamina below tiredness)
//   worn N      stamina minus tiredness is below N
//   gained N    her attributes rose by N or more in all (tiredness and naughtiness aside)
//   earned N    the money rose by N or more
//   spent N     the money fell by N or more
//   quiet       nothing on the report moved
//   always      any month
#include <string>
#include <vector>

#include "state/MonthOpening.h"

namespace eng {
class PlistValue;
}  // namespace eng

class MonthComment {
  public:
    struct Month {
        int coins = 0;  // at the month's end
        int stamina = 0;
        int tired = 0;
        int gained = 0;   // the rises of the attributes, summed
        int coinsBy = 0;  // how the money moved
        bool quiet = true;
    };
    static Month of(const MonthOpening::Values& now, const std::vector<MonthOpening::Change>& changes);
    // Whether `when` holds for `month`; a condition the game does not know never holds (a log line).
    static bool holds(const std::string& when, const Month& month);
    // The line of the first entry that holds, its lines taken in turn by `turn`; empty when none does.
    static std::string pick(const eng::PlistValue& entries, const Month& month, int turn);
};
