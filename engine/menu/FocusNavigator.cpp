#include "menu/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Context.h"
#include "input/TouchDispatcher.h"
#include "menu/Menu.h"
#include "menu/MenuItem.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Scheduler.h"
#include "widgets/ScrollView.h"

namespace eng {

namespace {

constexpr int kRingZ = 1 << 29;      // above every layer a screen adds
constexpr float kRowTolerance = 16;  // centres closer than this in height are one row

// A button's box in design space.
Rect worldBox(const MenuItem* item) {
    const Size s = item->getContentSize();
    const Vec2 a = item->convertToWorldSpace(Vec2(0, 0));
    const Vec2 b = item->convertToWorldSpace(Vec2(s.width, s.height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

Vec2 centreOf(const MenuItem* item) {
    const Size s = item->getContentSize();
    return item->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}

void collect(Node* node, std::vector<MenuItem*>& out) {
    if (!node->isVisible()) return;
    if (auto* menu = dynamic_cast<Menu*>(node)) {
        if (menu->isEnabled())
            for (Node* child : menu->getChildren())
                if (auto* item = dynamic_cast<MenuItem*>(child))
                    if (item->isVisible() && item->isEnabled()) out.push_back(item);
    }
    for (Node* child : node->getChildren()) collect(child, out);
}

// Rows from the top, each left to right.
void readingOrder(std::vector<MenuItem*>& items) {
    std::vector<std::pair<Vec2, MenuItem*>> placed;
    for (MenuItem* item : items) placed.emplace_back(centreOf(item), item);
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first.y > b.first.y; });
    items.clear();
    for (size_t start = 0; start < placed.size();) {
        size_t end = start + 1;
        while (end < placed.size() && placed[start].first.y - placed[end].first.y < kRowTolerance) ++end;
        std::stable_sort(placed.begin() + static_cast<long>(start), placed.begin() + static_cast<long>(end),
                         [](const auto& a, const auto& b) { return a.first.x < b.first.x; });
        for (size_t i = start; i < end; ++i) items.push_back(placed[i].second);
        start = end;
    }
}

Vec2 unit(FocusMove direction) {
    switch (direction) {
        case FocusMove::Up:
            return {0, 1};
        case FocusMove::Down:
            return {0, -1};
        case FocusMove::Left:
            return {-1, 0};
        case FocusMove::Right:
            return {1, 0};
        default:
            return {};
    }
}

// The gap between two intervals, 0 when they overlap.
float gap(float aMin, float aMax, float bMin, float bMax) {
    return std::max(0.0f, std::max(aMin, bMin) - std::min(aMax, bMax));
}

ScrollView* listHolding(const Node* node) {
    for (Node* p = node ? node->getParent() : nullptr; p; p = p->getParent())
        if (auto* view = dynamic_cast<ScrollView*>(p)) return view;
    return nullptr;
}

bool alongList(const ScrollView* view, FocusMove direction) {
    const bool vertical = direction == FocusMove::Up || direction == FocusMove::Down;
    switch (view->getDirection()) {
        case ScrollViewDirection::Vertical:
            return vertical;
        case ScrollViewDirection::Horizontal:
            return !vertical;
        case ScrollViewDirection::Both:
            return true;
        default:
            return false;
    }
}

// Where the focus starts among the buttons of a screen or pop-up just opened: its primary button, else
// the first in reading order that is not a way back, else the first.
MenuItem* firstFocus(const std::vector<MenuItem*>& items) {
    for (MenuItem* item : items)
        if (item->focusRole() == FocusRole::Primary) return item;
    for (MenuItem* item : items)
        if (item->focusRole() != FocusRole::Back) return item;
    return items.front();
}

}  // namespace

FocusNavigator& FocusNavigator::instance() {
    return ContextSlot<FocusNavigator>::get("the focus");
}

void FocusNavigator::setRingMaker(RingMaker maker) {
    ringMaker_ = std::move(maker);
    if (ring_) ring_->removeFromParent();
    ring_ = nullptr;
}

std::vector<MenuItem*> FocusNavigator::reachableItems() {
    Director& director = Director::instance();
    Scene* scene = director.runningScene();
    if (!scene || director.isTransitionRunning()) return {};
    std::vector<MenuItem*> items;
    collect(scene, items);
    const Size win = director.winSize();
    TouchDispatcher& touch = director.touchDispatcher();
    std::vector<MenuItem*> reachable;
    for (MenuItem* item : items) {
        auto* menu = static_cast<Menu*>(item->getParent());
        const Vec2 c = centreOf(item);
        if (c.x < 0 || c.y < 0 || c.x > win.width || c.y > win.height) continue;
        if (menu->itemForTouch(c) == item && touch.wouldReach(menu, c)) reachable.push_back(item);
    }
    readingOrder(reachable);
    return reachable;
}

MenuItem* FocusNavigator::focused() const {
    if (!active_ || !focus_) return nullptr;
    const std::vector<MenuItem*> items = reachableItems();
    return std::find(items.begin(), items.end(), focus_.get()) != items.end() ? focus_.get() : nullptr;
}

Node* FocusNavigator::ring() const {
    return ring_ && ring_->getParent() && ring_->isVisible() ? ring_.get() : nullptr;
}

void FocusNavigator::setFocus(MenuItem* item) {
    focus_ = item;
    if (item) {
        lastCentre_ = centreOf(item);
        scene_ = Director::instance().runningScene();
    }
}

// Finds a button for the focus when it has none: one a closed pop-up uncovered; else, when the focused
// button is still on stage (a pop-up covers it, or it is put aside while one shows), the first focus of
// what is reachable now; when it left the stage, the nearest to where it was; on a new screen its first
// focus (its primary button, else the first that is not a way back).
bool FocusNavigator::ensureFocus() {
    const std::vector<MenuItem*> items = reachableItems();
    if (items.empty()) return false;
    auto reachable = [&](const MenuItem* item) {
        return std::find(items.begin(), items.end(), item) != items.end();
    };
    if (focus_ && reachable(focus_.get())) return true;
    const bool sameScene = scene_ == Director::instance().runningScene();
    if (!sameScene) covered_.clear();
    for (size_t i = covered_.size(); i-- > 0;) {
        if (!reachable(covered_[i].get())) continue;
        Ptr<MenuItem> back = covered_[i];
        covered_.resize(i);
        setFocus(back.get());
        return true;
    }
    MenuItem* pick = firstFocus(items);
    if (focus_ && sameScene) {
        // Still on stage: covered by a pop-up, or put aside while one shows.
        const bool covered = focus_->isRunning();
        if (covered) {
            covered_.push_back(focus_);
            if (covered_.size() > 16) covered_.erase(covered_.begin());
        } else {
            float best = std::numeric_limits<float>::max();
            for (MenuItem* item : items) {
                const Vec2 d = centreOf(item) - lastCentre_;
                const float distance = d.x * d.x + d.y * d.y;
                if (distance < best) {
                    best = distance;
                    pick = item;
                }
            }
        }
    }
    setFocus(pick);
    return true;
}

MenuItem* FocusNavigator::choose(FocusMove direction, const std::vector<MenuItem*>& items) const {
    if (direction == FocusMove::Next || direction == FocusMove::Previous) {
        auto at = std::find(items.begin(), items.end(), focus_.get());
        if (at == items.end()) return items.empty() ? nullptr : items.front();
        const long i = at - items.begin(), n = static_cast<long>(items.size());
        return items[static_cast<size_t>((i + (direction == FocusMove::Next ? 1 : n - 1)) % n)];
    }
    const Vec2 d = unit(direction);
    const Rect from = worldBox(focus_.get());
    const Vec2 c = centreOf(focus_.get());
    const bool vertical = d.x == 0;
    // First among the buttons that way (overlapping across the move, or more ahead than aside); only
    // when there is none, any further that way, so that every button can be reached.
    for (const bool strict : {true, false}) {
        MenuItem* best = nullptr;
        float bestScore = std::numeric_limits<float>::max();
        for (MenuItem* item : items) {
            if (item == focus_.get()) continue;
            const Vec2 delta = centreOf(item) - c;
            const float ahead = delta.x * d.x + delta.y * d.y;
            if (ahead <= 1) continue;
            const Rect box = worldBox(item);
            // Across the move: the gap between the two boxes, then how far the centres are apart.
            const float across = vertical ? gap(from.minX(), from.maxX(), box.minX(), box.maxX())
                                          : gap(from.minY(), from.maxY(), box.minY(), box.maxY());
            const float offset = std::fabs(vertical ? delta.x : delta.y);
            if (strict && across > 0 && offset > ahead) continue;
            const float score = ahead + 2 * across + 0.25f * offset;
            if (score < bestScore) {
                bestScore = score;
                best = item;
            }
        }
        if (best) return best;
    }
    return nullptr;
}

// In a list, a move towards an item scrolled out of sight scrolls the list first: the focus stays among
// the list's items while the list can move that way.
bool FocusNavigator::moveAlongList(FocusMove direction) {
    ScrollView* list = listHolding(focus_.get());
    if (!list || !alongList(list, direction)) return false;
    const std::vector<MenuItem*> items = reachableItems();
    MenuItem* next = choose(direction, items);
    if (next && listHolding(next) == list) return false;  // the next one is in sight
    const Rect box = worldBox(focus_.get());
    const bool vertical = direction == FocusMove::Up || direction == FocusMove::Down;
    const float step = (vertical ? box.size.height : box.size.width) + 8;
    const float towardsStart = direction == FocusMove::Up || direction == FocusMove::Left ? 1 : -1;
    const Vec2 before = centreOf(focus_.get());
    if (!list->scrollBy(towardsStart * step / ScrollView::kWheelStep)) return false;
    // The focus stays where it was on the screen; the list moved under it.
    lastCentre_ = before;
    const std::vector<MenuItem*> after = reachableItems();
    MenuItem* moved = choose(direction, after);
    if (moved && listHolding(moved) == list) setFocus(moved);
    return true;
}

bool FocusNavigator::move(FocusMove direction) {
    Director::instance().scheduler().schedule(this, "focus", [this](float) { update(); });
    if (!active_) {
        active_ = true;
        const bool any = ensureFocus();
        placeRing();
        return any;
    }
    if (!ensureFocus()) {
        placeRing();
        return false;
    }
    if (!moveAlongList(direction)) {
        MenuItem* next = choose(direction, reachableItems());
        if (next) setFocus(next);
    }
    placeRing();
    return true;
}

bool FocusNavigator::focusOn(MenuItem* item) {
    const std::vector<MenuItem*> items = reachableItems();
    if (!item || std::find(items.begin(), items.end(), item) == items.end()) return false;
    Director::instance().scheduler().schedule(this, "focus", [this](float) { update(); });
    active_ = true;
    setFocus(item);
    placeRing();
    return true;
}

bool FocusNavigator::tapIfReachable(MenuItem* item) {
    const std::vector<MenuItem*> items = reachableItems();
    if (!item || std::find(items.begin(), items.end(), item) == items.end()) return false;
    const Vec2 c = centreOf(item);
    TouchDispatcher& touch = Director::instance().touchDispatcher();
    touch.touchDown(c);
    touch.touchUp(c);
    return true;
}

bool FocusNavigator::press() {
    if (!active_) return move(FocusMove::Next);
    if (!ensureFocus()) return false;
    const Vec2 c = centreOf(focus_.get());
    placeRing();
    TouchDispatcher& touch = Director::instance().touchDispatcher();
    touch.touchDown(c);
    touch.touchUp(c);
    return true;
}

bool FocusNavigator::scroll(float notches) {
    MenuItem* item = focused();
    if (ScrollView* list = listHolding(item)) return list->scrollBy(notches);
    const Size win = Director::instance().winSize();
    return ScrollView::wheelAt(Vec2(win.width / 2, win.height / 2), notches);
}

bool FocusNavigator::page(int direction) {
    ScrollView* list = listHolding(focused());
    if (!list) return false;
    const Size view = list->getViewSize();
    const float length = list->getDirection() == ScrollViewDirection::Horizontal ? view.width : view.height;
    return list->scrollBy(-static_cast<float>(direction) * length / ScrollView::kWheelStep);
}

void FocusNavigator::pointerUsed() {
    device_ = InputDevice::Pointer;
    if (!active_) return;
    active_ = false;
    if (ring_) ring_->setVisible(false);
    Director::instance().scheduler().unschedule(this, "focus");
}

void FocusNavigator::placeRing() {
    Director& director = Director::instance();
    MenuItem* item = active_ ? focused() : nullptr;
    if (!item) {
        if (ring_) ring_->setVisible(false);
        return;
    }
    if (!ring_ && ringMaker_) ring_ = ringMaker_();
    if (!ring_) return;
    Scene* scene = director.runningScene();
    if (ring_->getParent() != scene) {
        ring_->removeFromParent();
        scene->addChild(ring_.get(), kRingZ);
    }
    const Rect box = worldBox(item);
    const Vec2 c = centreOf(item);
    ring_->setContentSize(Size(box.size.width + 2 * kRingMargin, box.size.height + 2 * kRingMargin));
    ring_->setPosition(scene->convertToNodeSpace(c));
    ring_->setVisible(true);
}

void FocusNavigator::update() {
    if (!active_) return;
    if (!focused()) ensureFocus();
    placeRing();
}

FocusNavigator::~FocusNavigator() {
    reset();
}

void FocusNavigator::reset() {
    Director::instance().scheduler().unschedule(this, "focus");
    if (ring_) ring_->removeFromParent();
    ring_ = nullptr;
    active_ = false;
    focus_.reset();
    covered_.clear();
    scene_ = nullptr;
}

}  // namespace eng
