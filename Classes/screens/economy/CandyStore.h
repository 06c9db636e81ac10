#pragma once
// The dessert shop of the town map.
#include "screens/economy/ItemStore.h"

namespace eng {
class Scene;
}  // namespace eng

class CandyStore : public ItemStore {
  public:
    static eng::Scene* scene();
    static CandyStore* create();
    bool init() override { return ItemStore::init(ItemStore::kDessert); }
    const char* className() const override { return "CandyStore"; }
};
