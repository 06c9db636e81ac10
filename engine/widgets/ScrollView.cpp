/*
 * Scrolls and zooms a container node inside a view of fixed size by changing the container's
 * position and scale. One touch drags it; on release decelerate lets it coast each frame and
 * relocateContainer then brings it back within its limits. A second touch turns the drag into a
 * pinch, which goes through setZoomScale. `touches_` holds at most two touches, and `dragging_`
 * tells the two modes apart. Views on stage also enter a shared list, through which wheelAt finds
 * the one under the pointer.
 */
#include "widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "input/Touch.h"
#include "scene/Director.h"

namespace eng {

namespace {
constexpr float kBounceDuration = 0.15f;
// Share of the view's size that coasting may overshoot by: 40 units for a view 200 wide.
constexpr float kInsetRatio = 0.2f;
// Speed kept after each 1/60 s of coasting.
constexpr float kDecelerationRate = 0.95f;
constexpr float kMinMove = 1.0f;
// Two keys, so that starting an animation replaces the previous one without touching the coasting.
constexpr const char* kDecelerateKey = "eng.scrollview.decelerate";
constexpr const char* kAnimateKey = "eng.scrollview.animate";
float gScreenDpi = 160;

// All four corners are needed, since under rotation any of them can be the outermost. The result
// is upright, so for a rotated view it is larger than the view.
Rect boundsOf(const AffineTransform& t, const Rect& r) {
    Vec2 p[4] = {t.apply(Vec2(r.minX(), r.minY())), t.apply(Vec2(r.maxX(), r.minY())),
                 t.apply(Vec2(r.maxX(), r.maxY())), t.apply(Vec2(r.minX(), r.maxY()))};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}
}  // namespace

float ScrollView::screenDpi() {
    return gScreenDpi;
}

bool ScrollView::clipsAway(const Node* node, const Vec2& designPoint) {
    // Starts at the parent: a scroll view does not clip itself away. A null node gives false.
    for (const Node* p = node ? node->getParent() : nullptr; p; p = p->getParent()) {
        auto* view = dynamic_cast<const ScrollView*>(p);
        if (view && view->clipping_ && !view->viewRectInWorld().containsPoint(designPoint)) return true;
    }
    return false;
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    view->init(viewSize, container);
    view->autorelease();
    return view;
}

bool ScrollView::init() {
    return init(Size(200, 200), nullptr);
}

bool ScrollView::init(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0, 0));
    setViewSize(viewSize);
    // setContainer ignores null, so an empty node is made here; after a successful init there is a
    // container.
    setContainer(container ? container : Node::create());
    setTouchEnabled(true);
    setSwallowsTouches(false);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    // Named with Node:: because this class's own setContentSize resizes the container, not the
    // view.
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_.get()) return;
    if (container_) removeChild(container_.get(), true);
    container_ = container;
    container->ignoreAnchorPointForPosition(false);
    // With the anchor at its lower left corner, the container's position is the scroll offset
    // itself, as the limits below assume.
    container->setAnchorPoint(Vec2(0, 0));
    container->setPosition(Vec2(0, 0));
    addChild(container);
}

// The container keeps its position, so the offset may lie outside the new limits until something
// clamps it.
void ScrollView::setContentSize(const Size& size) {
    if (container_) container_->setContentSize(size);
}

Size ScrollView::getContentSize() const {
    return container_ ? container_->getContentSize() : Size();
}

Vec2 ScrollView::getContentOffset() const {
    return container_ ? container_->getPosition() : Vec2();
}

Vec2 ScrollView::maxContainerOffset() const {
    return Vec2(0, 0);
}

// A view 200 high over a container 500 high gives -300, or -800 at scale 2. A container 150 high
// gives +50, above the maximum of 0.
Vec2 ScrollView::minContainerOffset() const {
    if (!container_) return Vec2();
    const Size& cs = container_->getContentSize();
    return Vec2(viewSize_.width - cs.width * container_->getScaleX(),
                viewSize_.height - cs.height * container_->getScaleY());
}

Vec2 ScrollView::clampedOffset(const Vec2& offset) const {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    // A container smaller than the view stays at its top-left (lo above hi).
    float x = std::max(lo.x, std::min(hi.x, offset.x));
    float y = std::max(lo.y, std::min(hi.y, offset.y));
    // With lo above hi the clamp gives lo, which is right for y, where 50 puts a container 150
    // high at the top of a view 200 high. For x it would mean the right edge, so x returns to 0.
    if (lo.x > hi.x) x = hi.x;
    if (lo.y > hi.y) y = lo.y;
    return Vec2(x, y);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (!container_) return;
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    // A bounceable view may be put outside its limits; relocateContainer brings it back. A running
    // animation is not ended here and moves the container again on its next frame, so call
    // stopMotion first, as scrollBy does.
    Vec2 target = bounceable_ ? offset : clampedOffset(offset);
    container_->setPosition(target);
    notifyScrolled();
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
    if (!container_) return;
    unschedule(kAnimateKey);
    // Also keeps a zero duration out of the division below.
    if (duration <= 0) {
        setContentOffset(offset, false);
        return;
    }
    animating_ = true;
    animFrom_ = container_->getPosition();
    // Taken as given, without clamping, even when the view does not bounce.
    animTo_ = offset;
    animTime_ = 0;
    animDuration_ = duration;
    schedule(kAnimateKey, [this](float dt) {
        animTime_ += dt;
        // Capped so a long frame does not overshoot: with 0.15 s and two frames of 0.1 s, t is
        // 0.67, then 1.
        float t = std::min(1.0f, animTime_ / animDuration_);
        container_->setPosition(animFrom_ + (animTo_ - animFrom_) * t);
        notifyScrolled();
        if (t >= 1) {
            animating_ = false;
            unschedule(kAnimateKey);
        }
    });
}

void ScrollView::setZoomScale(float scale, bool animated) {
    (void)animated;
    if (!container_) return;
    scale = std::max(minScale_, std::min(maxScale_, scale));
    float old = container_->getScaleX();
    if (scale == old) return;
    // Keep the point under the pinch centre (or the view centre) in place.
    Vec2 centre = touches_.size() == 2 ? touchPoint_ : Vec2(viewSize_.width / 2, viewSize_.height / 2);
    Vec2 offset = container_->getPosition();
    // The container's own point under the centre. With centre 100, offset -50 and scale 1 it is
    // 150; at scale 2 the new position is 100 - 300 = -200, and -200 + 150 * 2 is 100 again.
    Vec2 local = (centre - offset) / (old != 0 ? old : 1);
    container_->setScale(scale);
    // Set directly, without clamping, so zooming out can leave the container outside its limits.
    container_->setPosition(centre - local * scale);
    if (delegate_) delegate_->scrollViewDidZoom(this);
    notifyScrolled();
}

float ScrollView::getZoomScale() const {
    return container_ ? container_->getScaleX() : 1;
}

float ScrollView::dragThreshold() const {
    Director& d = Director::instance();
    float scale = 1;
    Rect vp = d.viewport();
    Size design = d.winSize();
    if (vp.size.width > 0 && design.width > 0) scale = vp.size.width / design.width;
    // A fixed length on the glass, turned into pixels and then design units: 7 at 160 dpi and
    // scale 1, 14 at 320 dpi and scale 1, 7 again at 320 dpi and scale 2.
    return 7.0f / 160.0f * gScreenDpi / scale;
}

Rect ScrollView::viewRectInWorld() const {
    return boundsOf(nodeToWorldTransform(), Rect(0, 0, viewSize_.width, viewSize_.height));
}

void ScrollView::notifyScrolled() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

// The container stays where it is, perhaps outside its limits; touchEnded and touchCancelled see
// to that later.
void ScrollView::stopMotion() {
    unschedule(kDecelerateKey);
    unschedule(kAnimateKey);
    animating_ = false;
}

bool ScrollView::touchBegan(Touch* touch) {
    // A third touch is refused, as the pinch code reads exactly two.
    if (!isVisibleOnStage() || !container_ || touches_.size() >= 2) return false;
    if (std::find(touches_.begin(), touches_.end(), touch) != touches_.end()) return false;
    Vec2 p = convertTouchToNodeSpace(touch);
    if (p.x < 0 || p.y < 0 || p.x > viewSize_.width || p.y > viewSize_.height) return false;
    touches_.push_back(touch);
    if (touches_.size() == 1) {
        // A finger put down holds content that is still coasting or bouncing.
        stopMotion();
        touchPoint_ = p;
        touchMoved_ = false;
        dragging_ = true;
        scrollDistance_ = Vec2();
        touchLength_ = 0;
    } else {
        Vec2 a = convertTouchToNodeSpace(touches_[0]), b = convertTouchToNodeSpace(touches_[1]);
        touchPoint_ = (a + b) * 0.5f;
        touchLength_ = a.distance(b);
        // The pinch is measured against this scale and `touchLength_`, both fixed while it lasts.
        zoomAtPinch_ = getZoomScale();
        dragging_ = false;
    }
    return true;
}

void ScrollView::touchMoved(Touch* touch) {
    if (std::find(touches_.begin(), touches_.end(), touch) == touches_.end() || !container_) return;
    if (touches_.size() == 1 && dragging_) {
        Vec2 point = convertTouchToNodeSpace(touch);
        Vec2 move = point - touchPoint_;
        float distance = direction_ == Direction::Vertical     ? move.y
                         : direction_ == Direction::Horizontal ? move.x
                                                               : move.length();
        // `touchPoint_` is left alone until the threshold is reached, so slow movement adds up.
        if (!touchMoved_ && std::fabs(distance) < dragThreshold()) return;
        if (!touchMoved_) move = Vec2();  // the move that starts the drag is not applied
        // Updated before the test for leaving the view, so the content does not jump when the
        // finger comes back in.
        touchPoint_ = point;
        touchMoved_ = true;
        if (point.x < 0 || point.y < 0 || point.x > viewSize_.width || point.y > viewSize_.height) return;
        switch (direction_) {
            case Direction::Vertical:
                move = Vec2(0, move.y);
                break;
            case Direction::Horizontal:
                move = Vec2(move.x, 0);
                break;
            case Direction::None:
                move = Vec2();
                break;
            case Direction::Both:
                break;
        }
        move = dragDelta(move);
        // The last move becomes the starting speed of decelerate, in units per 1/60 s.
        scrollDistance_ = move;
        setContentOffset(container_->getPosition() + move, false);
    } else if (touches_.size() == 2 && !dragging_) {
        Vec2 a = convertTouchToNodeSpace(touches_[0]), b = convertTouchToNodeSpace(touches_[1]);
        float length = a.distance(b);
        // Always from the start of the pinch, so errors do not build up: from scale 1, fingers
        // going from 100 to 150 apart give 1.5.
        if (touchLength_ > 0) setZoomScale(zoomAtPinch_ * length / touchLength_);
    }
}

void ScrollView::touchEnded(Touch* touch) {
    auto it = std::find(touches_.begin(), touches_.end(), touch);
    if (it == touches_.end()) return;
    // Tested before the touch is erased, so a size of 1 means the last finger is lifting.
    if (touches_.size() == 1 && touchMoved_) {
        schedule(kDecelerateKey, [this](float dt) { decelerate(dt); });
    } else if (touches_.size() == 1) {
        // A touch that did not drag may have stopped a bounce halfway; this finishes it.
        relocateContainer(true);
    }
    touches_.erase(it);
    if (touches_.empty()) {
        dragging_ = false;
        touchMoved_ = false;
    } else {
        touchPoint_ = convertTouchToNodeSpace(touches_[0]);
        // The finger left over from a pinch does not drag.
        dragging_ = false;
    }
}

void ScrollView::touchCancelled(Touch* touch) {
    auto it = std::find(touches_.begin(), touches_.end(), touch);
    if (it == touches_.end()) return;
    touches_.erase(it);
    if (touches_.empty()) {
        dragging_ = false;
        touchMoved_ = false;
        // A cancelled drag does not coast; it only goes back within the limits.
        relocateContainer(true);
    }
}

void ScrollView::decelerate(float dt) {
    if (dragging_ || !container_) {
        unschedule(kDecelerateKey);
        return;
    }
    // Makes coasting much the same at any frame rate: a frame of 1/30 s counts as 2, moving twice
    // as far and keeping 0.95 squared, about 0.90, of the speed.
    float frames = dt * 60;
    Vec2 offset = container_->getPosition() + scrollDistance_ * frames;
    setContentOffset(offset, false);
    scrollDistance_ = scrollDistance_ * std::pow(kDecelerationRate, frames);
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    Vec2 pos = container_->getPosition();
    bool outside =
        pos.x > hi.x + viewSize_.width * kInsetRatio || pos.x < lo.x - viewSize_.width * kInsetRatio ||
        pos.y > hi.y + viewSize_.height * kInsetRatio || pos.y < lo.y - viewSize_.height * kInsetRatio;
    // A start of 20 units a step falls to `kMinMove` after 59 steps, about one second.
    if (outside || scrollDistance_.length() <= kMinMove) {
        unschedule(kDecelerateKey);
        relocateContainer(true);
    }
}

void ScrollView::relocateContainer(bool animated) {
    if (!container_) return;
    Vec2 current = container_->getPosition();
    Vec2 target = clampedOffset(current);
    // Inside the limits nothing moves and the delegate hears nothing.
    if (target != current) setContentOffset(target, animated);
}

void ScrollView::visit(Renderer* renderer, const DrawState& parentState) {
    if (!isVisible()) return;
    if (clipping_)
        renderer->pushClip(
            boundsOf(stateUnder(parentState).transform, Rect(0, 0, viewSize_.width, viewSize_.height)));
    Layer::visit(renderer, parentState);
    // `clipping_` must not change while the children are visited, or pushes and pops no longer
    // match.
    if (clipping_) renderer->popClip();
}

namespace {

// Plain pointers that keep no view alive, in the order the views entered the stage.
std::vector<ScrollView*>& viewsOnStage() {
    static std::vector<ScrollView*> views;
    return views;
}

void leaveStage(ScrollView* view) {
    auto& views = viewsOnStage();
    views.erase(std::remove(views.begin(), views.end(), view), views.end());
}

}  // namespace

ScrollView::~ScrollView() {
    // For a view destroyed while still listed; otherwise wheelAt would follow a dangling pointer.
    leaveStage(this);
}

void ScrollView::onEnter() {
    Layer::onEnter();
    // Removing first leaves one entry even if the view enters twice, and moves it to the end.
    leaveStage(this);
    viewsOnStage().push_back(this);
}

bool ScrollView::wheelAt(const Vec2& designPoint, float notches) {
    auto& views = viewsOnStage();
    // Backwards, so the view that entered last is asked first. The first visible one under the
    // point decides, even if it cannot scroll any further.
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        ScrollView* view = *it;
        if (!view->isVisibleOnStage() || !view->viewRectInWorld().containsPoint(designPoint)) continue;
        if (view->direction_ == Direction::None) return false;
        view->scrollBy(notches);
        return true;
    }
    return false;
}

bool ScrollView::scrollBy(float notches) {
    if (direction_ == Direction::None || !container_) return false;
    // A view that scrolls both ways takes the wheel vertically. Positive notches lead to the top,
    // or to the left edge when horizontal.
    const bool vertical = direction_ != Direction::Horizontal;
    const Vec2 offset = getContentOffset();
    const Vec2 to = vertical ? Vec2(offset.x, offset.y - notches * kWheelStep)
                             : Vec2(offset.x + notches * kWheelStep, offset.y);
    stopMotion();
    // Clamped even for a bounceable view, so the wheel does not overshoot.
    setContentOffset(clampedOffset(to));
    const Vec2 now = getContentOffset();
    // False when the content was already at its limit.
    return now.x != offset.x || now.y != offset.y;
}

void ScrollView::onExit() {
    leaveStage(this);
    stopMotion();
    // Touches still down are forgotten: their later events are ignored, and they do not count
    // towards the two allowed when the view returns.
    touches_.clear();
    dragging_ = false;
    touchMoved_ = false;
    Layer::onExit();
}

}  // namespace eng
