#pragma once
// The follow reward: a modal pop-up inviting the player to follow the game's page, paying 2000 coins
// for it. The hub opens it in the traditional-Chinese game only, until the follow was made.
#include "base/Types.h"
#include "scene/Layer.h"
#include "ui/ScreenOf.h"

class Player;

class AttendLayer : public ScreenOf<AttendLayer, eng::LayerColor> {
  public:
    bool init() override;

    void functionFaceBookAttend(eng::Ref* sender);
    void functionClose(eng::Ref* sender);

    bool touchBegan(eng::Touch* touch) override;

  private:
    Player* player_ = nullptr;
};
extern template class ScreenOf<AttendLayer, eng::LayerColor>;
