#pragma once
// The targeted touch dispatcher. Handlers are served by priority (lower number first); among equal
// priorities the later registration is served first. A handler claims a touch by returning true from
// touchBegan; it then gets that touch's moves and end. A swallowing handler that claims a touch keeps
// it from the handlers after it. Registrations and removals made during a dispatch take effect after it
// (a removed handler is no longer called in the dispatch under way).
#include <memory>
#include <vector>

#include "input/Touch.h"

namespace eng {

class TouchDelegate {
  public:
    virtual ~TouchDelegate() = default;
    virtual bool touchBegan(Touch* touch) = 0;
    virtual void touchMoved(Touch*) {}
    virtual void touchEnded(Touch*) {}
    virtual void touchCancelled(Touch*) {}
    // Whether touchBegan would claim a touch at `designPoint`, asked without touching anything (the
    // focus ring offers only the buttons a tap reaches). The default answers yes, as a mask does: a
    // delegate that claims only some touches says which.
    virtual bool claimsTouchAt(const Vec2& designPoint) {
        (void)designPoint;
        return true;
    }
};

class TouchDispatcher {
  public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    // Delegates that are also Refs are retained while a dispatch runs.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallows);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(TouchDelegate* delegate, int priority);
    bool isRegistered(TouchDelegate* delegate) const;
    // Off while a transition runs.
    void setDispatchEvents(bool on) { enabled_ = on; }
    bool isDispatchEvents() const { return enabled_; }

    void dispatch(Phase phase, Touch* touch);
    // Whether a touch beginning at `designPoint` now would reach `delegate`: it claims the point and no
    // swallowing delegate served before it does. False while dispatching is off.
    bool wouldReach(TouchDelegate* delegate, const Vec2& designPoint) const;
    // Host helpers: a single touch (id 0) at a design point.
    void touchDown(const Vec2& designPoint);
    void touchMove(const Vec2& designPoint);
    void touchUp(const Vec2& designPoint);
    void touchCancel();

  private:
    struct Handler {
        TouchDelegate* delegate;
        int priority;
        bool swallows;
        unsigned long long order;
        std::vector<int> claimed;
        bool removed = false;
    };
    void applyPending();
    void insert(const std::shared_ptr<Handler>& handler);

    std::vector<std::shared_ptr<Handler>> handlers_;
    std::vector<std::shared_ptr<Handler>> toAdd_;
    std::vector<TouchDelegate*> toRemove_;
    bool toRemoveAll_ = false;
    int dispatching_ = 0;
    bool enabled_ = true;
    unsigned long long nextOrder_ = 0;
    Touch single_{0};
    bool down_ = false;
};

}  // namespace eng
