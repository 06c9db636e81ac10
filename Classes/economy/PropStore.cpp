/*
 * Builds a new scene on each call, with a newly created PropStore inside.
 */
#include "economy/PropStore.h"

#include "scene/Scene.h"

eng::Scene* PropStore::scene() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(PropStore::create());
    return scene;
}

PropStore* PropStore::create() {
    return eng::createObject<PropStore>();
}
