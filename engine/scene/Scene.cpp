/*
 * Sizes a new scene to the stage's design size and centres its anchor.
 */
#include "scene/Scene.h"

namespace eng {

Scene* Scene::create() {
    return createObject<Scene>();
}

bool Scene::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(stage().design);
    return true;
}

}  // namespace eng
