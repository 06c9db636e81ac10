/*
 * Sets up the scroll view's touch handling and slows vertical drags at the ends of the content.
 */
#include "ui/BoScrollview.h"

BoScrollview* BoScrollview::create(const eng::Size& viewSize, eng::Node* container) {
    return eng::createObject<BoScrollview>(viewSize, container);
}

bool BoScrollview::init(const eng::Size& viewSize, eng::Node* container) {
    if (!eng::ScrollView::init(viewSize, container)) return false;
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(false);
    return true;
}

eng::Vec2 BoScrollview::dragDelta(const eng::Vec2& delta) {
    const float y = getContentOffset().y;
    // An offset exactly on a limit counts as at the end, so a vertical move of 10 there becomes 5.
    const bool atAnEnd = y <= minContainerOffset().y || y >= maxContainerOffset().y;
    return eng::Vec2(delta.x, atAnEnd ? delta.y / 2 : delta.y);
}
