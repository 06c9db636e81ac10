/*
 * Builds a new scene on each call, with a newly created CandyStore inside.
 */
#include "economy/CandyStore.h"

#include "scene/Scene.h"

eng::Scene* CandyStore::scene() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(CandyStore::create());
    return scene;
}

CandyStore* CandyStore::create() {
    return eng::createObject<CandyStore>();
}
