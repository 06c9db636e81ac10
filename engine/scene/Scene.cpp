/*
 * Takes a scene's size from the director during init(), so winSize() must be settled before that.
 */
#include "scene/Scene.h"

#include "scene/Director.h"

namespace eng {

Scene* Scene::create() {
    return createObject<Scene>();
}

bool Scene::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().winSize());
    return true;
}

}  // namespace eng
