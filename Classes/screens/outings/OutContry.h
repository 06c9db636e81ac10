#pragma once
// The abroad map of an outing: three more places (the sea port, the desert city and the capital of
// flowers), visited through the place screen like those of the town map and counted against the same
// visits, and a button back to the town map. It plays no events of its own.
#include "base/Types.h"
#include "ui/ScreenOf.h"

namespace eng {
class Menu;
class Sprite;
}  // namespace eng

class OutContry : public ScreenOf<OutContry> {
  public:
    bool init() override;

    // A place button: visits the place of the button's tag (the town map's rule).
    void onNext(eng::Ref* sender);
    // Back to the town map.
    void goBackCity(eng::Ref* sender);

    eng::Menu* mapMenu() const { return menu_; }

  private:
    eng::Size winSize_;
    eng::Sprite* map_ = nullptr;
    eng::Menu* menu_ = nullptr;
};
extern template class ScreenOf<OutContry>;
