#pragma once
// The household-goods shop of the town map.
#include "screens/economy/ItemStore.h"
#include "ui/ScreenOf.h"

class PropStore : public ScreenOf<PropStore, ItemStore> {
  public:
    bool init() override { return ItemStore::init(ItemStore::kGoods); }
};
extern template class ScreenOf<PropStore, ItemStore>;
