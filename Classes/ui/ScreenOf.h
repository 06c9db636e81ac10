#pragma once
// What every screen class T has: a factory that builds it in two steps and hands it to the engine's
// reference counting, a scene holding a new one, and its class name. T derives from ScreenOf<T> (or
// ScreenOf<T, Base> for another base such as a colour layer) and defines init(). The factories are
// made once, in T's own .cpp where T is whole: its header says `extern template class ScreenOf<T>;`
// and its .cpp `template class ScreenOf<T>;`.
#include <string>
#include <typeinfo>

#include "scene/Scene.h"
#include "ui/BOLayer.h"

// "MainLayer" for typeid(MainLayer): the name the class is declared with.
std::string screenClassName(const std::type_info& type);

template <class T, class Base = BOLayer>
class ScreenOf : public Base {
  public:
    static T* create();
    // A scene holding one new screen (an empty scene when the screen fails to build).
    static eng::Scene* scene();

    const char* className() const override {
        static const std::string name = screenClassName(typeid(T));
        return name.c_str();
    }
};

// Out of the class, so that `extern template` keeps them from being made where T is incomplete.
template <class T, class Base>
T* ScreenOf<T, Base>::create() {
    return eng::createObject<T>();
}

template <class T, class Base>
eng::Scene* ScreenOf<T, Base>::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (T* layer = create()) scene->addChild(layer);
    return scene;
}
