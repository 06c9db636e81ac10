#pragma once
// The logo shown at start-up; after 1.5 s the title scene replaces it.
#include "scene/Layer.h"
#include "ui/ScreenOf.h"

class LogoLayer : public ScreenOf<LogoLayer, eng::Layer> {
  public:
    bool init() override;

  private:
    void showTitle(float dt);
};
extern template class ScreenOf<LogoLayer, eng::Layer>;
