/*
 * Sizes a black layer to the director's window and answers true to each touch, which, with
 * swallowing on, stops it from reaching handlers with higher priority numbers.
 */
#include "ui/MaskLayercolor.h"

#include "scene/Director.h"

MaskLayercolor* MaskLayercolor::createWithPriority(int priority) {
    return eng::createObject<MaskLayercolor>(priority);
}

bool MaskLayercolor::init(int priority) {
    const eng::Size win = eng::Director::instance().winSize();
    if (!eng::LayerColor::initWithColor(eng::Color4B(0, 0, 0, 128), win.width, win.height)) return false;
    priority_ = priority;
    setTouchPriority(priority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

bool MaskLayercolor::touchBegan(eng::Touch* /*touch*/) {
    return true;
}
