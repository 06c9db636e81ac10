#pragma once
// A clipped view onto a larger container that the finger drags (vertically, horizontally or both), with
// bounce at the ends, deceleration after a fling and two-finger zoom.
//
// Positions: the view's own content size is the view size and its anchor is honoured (default (0, 0));
// getContentSize()/setContentSize() on a ScrollView are the container's. The content offset is the
// container's position: (0, 0) shows the container's bottom-left corner at the view's bottom-left,
// minContainerOffset() shows its top-right end.
//
// Drag threshold: a drag starts once the finger has moved 7/160 inch. With a screen of `screenDpi()` dots
// per inch (160 unless the host sets another) and `s` window pixels per design unit, that is
// 7/160 * dpi / s design units: 7 units in a window of the design size.
#include <vector>

#include "scene/Layer.h"

namespace eng {

class ScrollView;

enum class ScrollViewDirection { None, Horizontal, Vertical, Both };

class ScrollViewDelegate {
  public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

class ScrollView : public Layer {
  public:
    using Direction = ScrollViewDirection;

    // A view of `viewSize` around `container` (a fresh empty node when null).
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init() override;
    bool init(const Size& viewSize, Node* container);
    const char* className() const override { return "ScrollView"; }

    void setViewSize(const Size& size);
    Size getViewSize() const { return viewSize_; }
    void setContainer(Node* container);
    Node* getContainer() const { return container_.get(); }
    // The container's size.
    void setContentSize(const Size& size) override;
    Size getContentSize() const;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }
    void setClippingToBounds(bool clip) { clipping_ = clip; }
    bool isClippingToBounds() const { return clipping_; }

    // Without animation the offset is clamped to the scroll range unless the view bounces; with animation
    // the container moves there in 0.15 s.
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    void setZoomScale(float scale, bool animated = false);
    float getZoomScale() const;

    bool isTouchMoved() const { return touchMoved_; }
    // Drag threshold in design units (see above).
    float dragThreshold() const;
    static float screenDpi();
    // True when `designPoint` lies outside the view of a clipping scroll view that holds `node`: what is
    // clipped away there cannot be touched either (menus ask this before taking a touch).
    static bool clipsAway(const Node* node, const Vec2& designPoint);
    // The mouse wheel: scrolls the scroll view on the stage under `designPoint` (the one that entered
    // last, when views overlap) by `notches` (positive: towards the start, the top of a vertical list),
    // within its scroll range. False when no view is there.
    static bool wheelAt(const Vec2& designPoint, float notches);
    // This view scrolled by `notches` wheel steps along its direction, within its range; false when it
    // did not move (at the end, or no direction).
    bool scrollBy(float notches);
    static constexpr float kWheelStep = 60;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

    void visit(Renderer* renderer, const DrawState& parentState) override;
    void onEnter() override;
    void onExit() override;

    ScrollView() = default;
    ~ScrollView() override;

  protected:
    // The container move for one finger move of `delta` (already limited to the direction); subclasses
    // may soften it, e.g. beyond the ends. The default follows the finger.
    virtual Vec2 dragDelta(const Vec2& delta) { return delta; }
    // Moves back inside the scroll range (animated when `animated`).
    void relocateContainer(bool animated);
    // The view rectangle in design space.
    Rect viewRectInWorld() const;

  private:
    void notifyScrolled();
    void stopMotion();
    void decelerate(float dt);
    Vec2 clampedOffset(const Vec2& offset) const;

    Ptr<Node> container_;
    Size viewSize_;
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;
    bool clipping_ = true;
    ScrollViewDelegate* delegate_ = nullptr;
    std::vector<Touch*> touches_;  // at most two; owned by the dispatcher while down
    Vec2 touchPoint_;
    Vec2 scrollDistance_;
    float touchLength_ = 0;
    float zoomAtPinch_ = 1;
    float minScale_ = 0.5f, maxScale_ = 2.0f;
    bool dragging_ = false;
    bool touchMoved_ = false;
    bool animating_ = false;
    Vec2 animFrom_, animTo_;
    float animTime_ = 0, animDuration_ = 0;
};

}  // namespace eng
