#pragma once
// The logo shown at start-up; after 1.5 s the title scene replaces it.
#include "scene/Layer.h"
#include "scene/Scene.h"

class LogoLayer : public eng::Layer {
  public:
    static eng::Scene* scene();
    static LogoLayer* create();
    bool init() override;
    const char* className() const override { return "LogoLayer"; }

  private:
    void showTitle(float dt);
};
