/*
 * Filters what the base menu sees of a touch: a touch the base accepts is tracked from its
 * starting point, and its release is passed on as a tap or as a cancel.
 */
#include "ui/ScrollMenu.h"

#include "base/Log.h"

ScrollMenu* ScrollMenu::create() {
    return eng::createObject<ScrollMenu>();
}

bool ScrollMenu::init() {
    if (!eng::Menu::init()) return false;
    setSwallowsTouches(false);
    return true;
}

bool ScrollMenu::touchBegan(eng::Touch* touch) {
    touchDown_ = touch->getLocation();
    if (!eng::Menu::touchBegan(touch)) return false;
    tracking_ = true;
    return true;
}

void ScrollMenu::touchMoved(eng::Touch* touch) {
    if (!tracking_) {
        eng::log("ScrollMenu: touch moved while no touch is tracked");
        return;
    }
    eng::Menu::touchMoved(touch);
}

void ScrollMenu::touchEnded(eng::Touch* touch) {
    if (!tracking_) {
        eng::log("ScrollMenu: touch ended while no touch is tracked");
        return;
    }
    tracking_ = false;
    // Only the two end points count, not the path between them. Down at (100, 100) and up at (112,
    // 116) is exactly 20 apart, so it no longer fires.
    if (touchDown_.distance(touch->getLocation()) < kTapDistance) {
        eng::Menu::touchEnded(touch);
    } else {
        eng::Menu::touchCancelled(touch);  // releases the entry without firing it
    }
}

void ScrollMenu::touchCancelled(eng::Touch* touch) {
    if (!tracking_) return;
    tracking_ = false;
    eng::Menu::touchEnded(touch);
}
