/*
 * Builds a light blue layer filling the window and hands it out alone or inside a new scene.
 */
#include "screens/BeginScene.h"

eng::Scene* BeginScene::scene() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(BeginScene::create());
    return scene;
}

BeginScene* BeginScene::create() {
    return eng::createObject<BeginScene>();
}

bool BeginScene::init() {
    return initWithColor(eng::Color4B(150, 210, 255, 255));
}
