/*
 * Answers true to each touch that reaches it and, with swallowing on, keeps it from handlers with
 * higher priority numbers.
 */
#include "ui/MaskLayer.h"

MaskLayer* MaskLayer::createWithPriority(int priority) {
    return eng::createObject<MaskLayer>(priority);
}

bool MaskLayer::init(int priority) {
    if (!eng::Layer::init()) return false;
    priority_ = priority;
    setTouchPriority(priority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

bool MaskLayer::touchBegan(eng::Touch* /*touch*/) {
    return true;
}
