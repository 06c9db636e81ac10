/*
 * Centres the logo in the window and arms a one-shot timer that asks the router for the title
 * screen.
 */
#include "app/LogoLayer.h"

#include "base/Log.h"
#include "foundation/ScreenNames.h"
#include "foundation/ScreenRouter.h"
#include "scene/Director.h"
#include "sprites/Sprite.h"

// Pairs with the extern template declaration in the header, so the template's code is instantiated
// in this unit.
template class ScreenOf<LogoLayer, eng::Layer>;

bool LogoLayer::init() {
    if (!eng::Layer::init()) return false;
    eng::logDebug("Alert Layer init");
    eng::Size win = eng::Director::instance().winSize();
    eng::Sprite* logo = eng::Sprite::create("androidlogo.png");
    logo->setPosition(win.width / 2, win.height / 2);
    addChild(logo);
    scheduleOnce(
        "showTitle", [this](float dt) { showTitle(dt); }, 1.5f);
    return true;
}

void LogoLayer::showTitle(float) {
    ScreenRouter::instance().show(screen::kTitle);
}
