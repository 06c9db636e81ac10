/*
 * Builds a layer of items and turns one finger's touch into a press on one of them. touchBegan
 * opens the press by setting tracking_ and selected_; the move, end and cancel handlers do nothing
 * unless that flag is set, and each hit test goes through itemForTouch. selected_ is a plain
 * pointer, so leaving the stage or removing the selected child clears it along with the flag.
 */
#include "menu/Menu.h"

#include "scene/Director.h"
#include "widgets/ScrollView.h"

namespace eng {

Menu* Menu::create() {
    return createObject<Menu>();
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::init() {
    return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    // registerWithTouchDispatcher reads the priority and the swallow flag, so both are set before
    // touches are switched on.
    setTouchPriority(kDefaultPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    Size win = Director::instance().winSize();
    setPosition(win.width / 2, win.height / 2);
    int z = 0;
    for (MenuItem* item : items)
        if (item) addChild(item, z);
    return true;
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    // Starting at -padding cancels the gap counted after the last item. Two unscaled items 40 high
    // with padding 10 give -10 + 50 + 50 = 90, so y starts at 45 and the centres land at 25 and
    // -25.
    float height = -padding;
    for (Node* child : getChildren()) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : getChildren()) {
        float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

MenuItem* Menu::itemForTouch(const Vec2& designPoint) const {
    if (ScrollView::clipsAway(this, designPoint)) return nullptr;  // items scrolled out of sight
    Vec2 local = convertToNodeSpace(designPoint);
    const auto& children = getChildren();
    // Walks the children backwards so that the later of two overlapping items wins. A hidden or
    // disabled item is passed over, and the one beneath it can answer.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::registerWithTouchDispatcher() {
    Director::instance().touchDispatcher().addTargetedDelegate(this, getTouchPriority(), isSwallowsTouches());
}

bool Menu::touchBegan(Touch* touch) {
    // A second finger is refused while the first is still being tracked.
    if (tracking_ || !enabled_ || !isVisibleOnStage()) return false;
    MenuItem* item = itemForTouch(touch->getLocation());
    if (!item) return false;
    selected_ = item;
    tracking_ = true;
    item->selected();
    return true;
}

bool Menu::claimsTouchAt(const Vec2& designPoint) {
    return enabled_ && isVisibleOnStage() && itemForTouch(designPoint) != nullptr;
}

void Menu::touchMoved(Touch* touch) {
    if (!tracking_) return;
    // Null when the finger is off the items, yet tracking_ stays set, so sliding back onto one
    // selects it again.
    MenuItem* item = itemForTouch(touch->getLocation());
    if (item == selected_) return;
    if (selected_) selected_->unselected();
    selected_ = item;
    if (selected_) selected_->selected();
}

void Menu::touchEnded(Touch* touch) {
    if (!tracking_) return;
    tracking_ = false;
    // The callback may drop the last other reference to the menu or the item; these two keep both
    // alive until the function returns.
    Ptr<Menu> self(this);
    Ptr<MenuItem> item(selected_);
    selected_ = nullptr;
    if (!item) return;
    item->unselected();
    // Fires only when the finger lifts over the item it selected.
    if (enabled_ && itemForTouch(touch->getLocation()) == item.get()) item->activate();
}

void Menu::touchCancelled(Touch*) {
    if (!tracking_) return;
    tracking_ = false;
    if (selected_) selected_->unselected();
    selected_ = nullptr;
}

void Menu::onExit() {
    if (tracking_) {
        if (selected_) selected_->unselected();
        selected_ = nullptr;
        tracking_ = false;
    }
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    if (child == selected_) {
        selected_ = nullptr;
        tracking_ = false;
    }
    Layer::removeChild(child, cleanup);
}

}  // namespace eng
