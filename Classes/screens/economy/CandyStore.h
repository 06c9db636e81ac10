#pragma once
// The dessert shop of the town map.
#include "screens/economy/ItemStore.h"
#include "ui/ScreenOf.h"

class CandyStore : public ScreenOf<CandyStore, ItemStore> {
  public:
    bool init() override { return ItemStore::init(ItemStore::kDessert); }
};
extern template class ScreenOf<CandyStore, ItemStore>;
