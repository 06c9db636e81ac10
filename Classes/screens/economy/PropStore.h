#pragma once
// The household-goods shop of the town map.
#include "screens/economy/ItemStore.h"

namespace eng {
class Scene;
}  // namespace eng

class PropStore : public ItemStore {
  public:
    static eng::Scene* scene();
    static PropStore* create();
    bool init() override { return ItemStore::init(ItemStore::kGoods); }
    const char* className() const override { return "PropStore"; }
};
