/*
 * Declares a colour layer with one factory for the layer and one for its scene.
 */
#pragma once
// The title screen.
#include "scene/Layer.h"
#include "scene/Scene.h"

class BeginScene : public eng::LayerColor {
  public:
    static eng::Scene* scene();
    static BeginScene* create();
    bool init() override;
    const char* className() const override { return "BeginScene"; }
};
