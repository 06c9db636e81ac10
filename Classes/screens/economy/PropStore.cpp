#include "screens/economy/PropStore.h"

#include "scene/Scene.h"

eng::Scene* PropStore::scene() {
    return BOLayer::sceneOf<PropStore>();
}

PropStore* PropStore::create() {
    return eng::createObject<PropStore>();
}
