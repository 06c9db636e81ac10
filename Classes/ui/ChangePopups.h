#pragma once
// The rising pop-ups that show a reward's changes, one per changed attribute (and the money when asked),
// in the display order of "AttributeName.plist". Each change also adds to the month's totals.
#include <vector>

#include "data/OrderedDict.h"

namespace eng {
class Action;
class Node;
}  // namespace eng

namespace ChangePopups {

// Adds each non-zero change of `reward` to the month plan's monthChanges and, with a `node`, shows it
// there as a pop-up that fades in, waits, rises and goes. The animations started (none: empty).
std::vector<eng::Action*> getAction(const Dict& reward, eng::Node* node, bool showCoins);

// Where the i-th of `count` pop-ups goes, in the 640 x 960 design (before BoPoint::spIOS1), and its
// scale: rows down from under the top bar, at most three of them for up to six changes so that they stay
// above the faces of the figures on stage (three columns of smaller plates from three changes), clear of
// the month screen's day counter at the top left; a last row that is not full is centred.
struct Slot {
    float x, y, scale;
};
Slot slot(int i, int count);

// The end of a pop-up's animation: removes it.
void actionCallF1(eng::Node* sprite);

}  // namespace ChangePopups
