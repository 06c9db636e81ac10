#include "screens/economy/CandyStore.h"

#include "scene/Scene.h"

eng::Scene* CandyStore::scene() {
    return BOLayer::sceneOf<CandyStore>();
}

CandyStore* CandyStore::create() {
    return eng::createObject<CandyStore>();
}
