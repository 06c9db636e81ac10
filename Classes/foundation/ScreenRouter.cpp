/*
 * Turns a name into a scene or overlay through two maps of maker functions, then hands the result
 * to the Director or to a host node. The two calls that change scene by name, show() and push(),
 * first ask ArrivalWait whether the change must wait, then leave a trace note, and build last. A
 * build that fails therefore still leaves its note, but the running scene is untouched. Overlays
 * and scene() skip both the wait and the note.
 */
#include "foundation/ScreenRouter.h"

#include <utility>

#include "base/Log.h"
#include "foundation/ArrivalWait.h"
#include "platform/FileUtils.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/Transition.h"

ScreenRouter& ScreenRouter::instance() {
    static ScreenRouter router;
    return router;
}

void ScreenRouter::addScreen(const std::string& name, SceneMaker make) {
    screens_[name] = std::move(make);
}

void ScreenRouter::addOverlay(const std::string& name, OverlayMaker make) {
    overlays_[name] = std::move(make);
}

bool ScreenRouter::hasScreen(const std::string& name) const {
    auto it = screens_.find(name);
    // An entry holding an empty maker counts as unregistered. Calling an empty std::function would
    // throw, and build() relies on this check before it calls the maker.
    return it != screens_.end() && it->second;
}

bool ScreenRouter::hasOverlay(const std::string& name) const {
    auto it = overlays_.find(name);
    return it != overlays_.end() && it->second;
}

eng::Scene* ScreenRouter::build(const char* verb, const std::string& name, const RouteArgs& args) const {
    if (!hasScreen(name)) {
        eng::log("%s \"%s\": no such screen, staying", verb, name.c_str());
        return nullptr;
    }
    eng::Scene* scene = screens_.at(name)(args);
    if (!scene) eng::log("%s \"%s\": the screen could not be built, staying", verb, name.c_str());
    return scene;
}

eng::Scene* ScreenRouter::scene(const std::string& name, const RouteArgs& args) const {
    return build("build", name, args);
}

bool ScreenRouter::show(const std::string& name, const RouteArgs& args, RouteFade fade) {
    // A deferred request returns true at once and the callback repeats the whole call later, so
    // true does not prove that the scene has changed: a build failing then is only logged. The
    // copied args hold the figure as a raw pointer, so the lambda also captures a Ptr to it for
    // the time of the wait.
    if (hasScreen(name) &&
        ArrivalWait::deferred(name, [this, name, args, fade, figure = eng::Ptr<eng::Node>(args.figure)] {
            show(name, args, fade);
        }))
        return true;
    eng::FileUtils::instance().traceNote("show " + name);
    eng::Scene* scene = build("show", name, args);
    if (!scene) return false;
    eng::Director& director = eng::Director::instance();
    // A fade without a positive length becomes a plain replacement: fade(0) lands here although
    // its kind is Fade.
    if (fade.kind == RouteFade::Kind::Cut || fade.seconds <= 0) {
        director.replaceScene(scene);
    } else if (fade.kind == RouteFade::Kind::Fade) {
        director.replaceScene(eng::TransitionFade::create(fade.seconds, scene));
    } else {
        director.replaceScene(eng::TransitionCrossFade::create(fade.seconds, scene));
    }
    return true;
}

bool ScreenRouter::push(const std::string& name, const RouteArgs& args) {
    // An unregistered name never waits; it falls through to build(), which logs it and makes
    // push() return false.
    if (hasScreen(name) &&
        ArrivalWait::deferred(
            name, [this, name, args, figure = eng::Ptr<eng::Node>(args.figure)] { push(name, args); }))
        return true;
    eng::FileUtils::instance().traceNote("push " + name);
    eng::Scene* scene = build("push", name, args);
    if (!scene) return false;
    eng::Director::instance().pushScene(scene);
    return true;
}

bool ScreenRouter::pop() {
    eng::Director& director = eng::Director::instance();
    if (director.sceneCount() < 2) {
        eng::log("back to the screen underneath: there is none, staying");
        return false;
    }
    eng::FileUtils::instance().traceNote("pop");
    director.popScene();
    return true;
}

eng::Node* ScreenRouter::open(const std::string& name, eng::Node* host, int zOrder, const RouteArgs& args) {
    if (!hasOverlay(name)) {
        eng::log("open \"%s\": no such overlay, staying", name.c_str());
        return nullptr;
    }
    eng::Node* overlay = overlays_.at(name)(args);
    if (!overlay) {
        eng::log("open \"%s\": the overlay could not be built, staying", name.c_str());
        return nullptr;
    }
    // Without a host zOrder goes unused.
    if (host) host->addChild(overlay, zOrder);
    return overlay;
}
