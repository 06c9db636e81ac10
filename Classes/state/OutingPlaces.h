#pragma once
// The places of her outings: what each is called and where she went most.
#include <string>

#include "data/OrderedDict.h"

class OutingPlaces {
  public:
    // The RBS.plist text naming outing place `place` (town 2..8, abroad 6, 17, 18); 0 for no place.
    static int nameText(int place);
    // The place of `visits` (place to count) with the most visits, the first visited among equals;
    // "" before any.
    static std::string top(const Dict& visits);
};
