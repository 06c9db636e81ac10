#pragma once
// The base of the game's screens: a layer that hears the back and menu keys (keyBackClicked and
// keyMenuClicked, delivered while the keypad is enabled) and is told when an event overlay it raised
// has finished.
#include "scene/Layer.h"
#include "scene/Scene.h"

class EventLayer;

class BOLayer : public eng::Layer {
  public:
    static BOLayer* create();
    bool init() override;
    const char* className() const override { return "BOLayer"; }

    // An event overlay added to this screen played its "fin" row; `layer->eventId` tells which.
    virtual void onEventFin(EventLayer* layer);

    // A scene holding one new screen of type T (an empty scene when the screen fails to build).
    template <class T>
    static eng::Scene* sceneOf() {
        eng::Scene* scene = eng::Scene::create();
        if (T* layer = T::create()) scene->addChild(layer);
        return scene;
    }
};
