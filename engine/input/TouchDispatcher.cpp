/*
 * Runs a touch through a list of handlers sorted by priority, remembering per handler which touch
 * ids it claimed at Began, so that later phases go only to claimants. While a dispatch runs the
 * list itself is left alone: removals set a flag on the shared handler, additions wait in toAdd_,
 * and applyPending settles both when the outermost dispatch ends. The single-touch helpers feed
 * the same path with id 0.
 */
#include "input/TouchDispatcher.h"

#include <algorithm>

#include "base/Ref.h"

namespace eng {

void TouchDispatcher::insert(const std::shared_ptr<Handler>& handler) {
    // Sorted by priority; among equal priorities the later registration comes first.
    auto at = std::find_if(handlers_.begin(), handlers_.end(), [&](const std::shared_ptr<Handler>& h) {
        // Stopping at the first equal priority puts the newcomer before its equals: adding 0 to
        // -1, 0, 5 places it between -1 and the old 0.
        return h->priority >= handler->priority;
    });
    handlers_.insert(at, handler);
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallows) {
    if (!delegate) return;
    auto h = std::make_shared<Handler>();
    h->delegate = delegate;
    h->priority = priority;
    h->swallows = swallows;
    h->order = ++nextOrder_;
    if (dispatching_) {
        // A later removal of the same delegate during this dispatch cancels this addition.
        toRemove_.erase(std::remove(toRemove_.begin(), toRemove_.end(), delegate), toRemove_.end());
        // No duplicate check here; applyPending skips a delegate that is still in the list by
        // then.
        toAdd_.push_back(h);
        return;
    }
    if (isRegistered(delegate)) return;
    insert(h);
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (!delegate) return;
    if (dispatching_) {
        // The running loop shares these Handler objects, so the flag reaches it at once.
        for (auto& h : handlers_)
            if (h->delegate == delegate) h->removed = true;
        toAdd_.erase(
            std::remove_if(toAdd_.begin(), toAdd_.end(),
                           [&](const std::shared_ptr<Handler>& h) { return h->delegate == delegate; }),
            toAdd_.end());
        toRemove_.push_back(delegate);
        return;
    }
    handlers_.erase(
        std::remove_if(handlers_.begin(), handlers_.end(),
                       [&](const std::shared_ptr<Handler>& h) { return h->delegate == delegate; }),
        handlers_.end());
}

void TouchDispatcher::removeAllDelegates() {
    if (dispatching_) {
        for (auto& h : handlers_) h->removed = true;
        // Drops only additions made so far; those made later in the same dispatch survive, as the
        // list is cleared before they are inserted.
        toAdd_.clear();
        toRemoveAll_ = true;
        return;
    }
    handlers_.clear();
}

void TouchDispatcher::setPriority(TouchDelegate* delegate, int priority) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
        if ((*it)->delegate != delegate || (*it)->removed) continue;
        if (dispatching_) {
            // Re-register after the dispatch, keeping the claims.
            auto moved = std::make_shared<Handler>(**it);
            moved->priority = priority;
            (*it)->removed = true;
            toRemove_.push_back(delegate);
            toAdd_.push_back(moved);
        } else {
            // The copied pointer keeps the handler and its claims alive across the erase.
            // Reinserting puts it first among its new equals.
            auto h = *it;
            handlers_.erase(it);
            h->priority = priority;
            insert(h);
        }
        return;
    }
    // Reached only when no live handler matched: the delegate may still be waiting to be added.
    for (auto& h : toAdd_)
        if (h->delegate == delegate) h->priority = priority;
}

bool TouchDispatcher::isRegistered(TouchDelegate* delegate) const {
    for (auto& h : handlers_)
        if (h->delegate == delegate && !h->removed) return true;
    for (auto& h : toAdd_)
        if (h->delegate == delegate) return true;
    return false;
}

void TouchDispatcher::applyPending() {
    // Removals come before additions, so a handler re-registered by setPriority no longer finds
    // its flagged predecessor and is not taken for a duplicate.
    if (toRemoveAll_) {
        handlers_.clear();
        toRemoveAll_ = false;
    }
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [](const std::shared_ptr<Handler>& h) { return h->removed; }),
                    handlers_.end());
    toRemove_.clear();
    std::vector<std::shared_ptr<Handler>> adds;
    adds.swap(toAdd_);
    for (auto& h : adds) {
        bool present = false;
        for (auto& e : handlers_) present = present || e->delegate == h->delegate;
        if (!present) insert(h);
    }
}

// Walks the handlers in the order of a Began dispatch. With a non-swallowing A, a swallowing B and
// then C all claiming the point, A and B are reached and C is not.
bool TouchDispatcher::wouldReach(TouchDelegate* delegate, const Vec2& designPoint) const {
    if (!enabled_) return false;
    for (const auto& h : handlers_) {
        if (h->removed) continue;
        if (!h->delegate->claimsTouchAt(designPoint)) continue;
        if (h->delegate == delegate) return true;
        if (h->swallows) return false;
    }
    return false;
}

void TouchDispatcher::dispatch(Phase phase, Touch* touch) {
    if (!touch || !enabled_) return;
    Ptr<Touch> keepTouch(touch);
    std::vector<std::shared_ptr<Handler>> batch = handlers_;
    // Delegates that are Refs stay alive while the dispatch runs.
    std::vector<Ptr<Ref>> alive;
    for (auto& h : batch)
        if (Ref* r = dynamic_cast<Ref*>(h->delegate)) alive.emplace_back(r);

    ++dispatching_;
    const int id = touch->getId();
    for (auto& h : batch) {
        if (h->removed) continue;
        if (phase == Phase::Began) {
            if (h->delegate->touchBegan(touch)) {
                // A delegate that unregistered itself inside touchBegan gets no claim, yet its
                // swallowing still ends the loop.
                if (!h->removed) h->claimed.push_back(id);
                if (h->swallows) break;
            }
            continue;
        }
        auto claim = std::find(h->claimed.begin(), h->claimed.end(), id);
        if (claim == h->claimed.end()) continue;
        if (phase == Phase::Moved) {
            h->delegate->touchMoved(touch);
        } else {
            // Erased before the callback, so a setPriority call made there copies a handler
            // already free of this touch.
            h->claimed.erase(claim);
            if (phase == Phase::Ended)
                h->delegate->touchEnded(touch);
            else
                h->delegate->touchCancelled(touch);
        }
        if (h->swallows) break;
    }
    // A callback may dispatch again: the count then goes 2 to 1 and the changes keep waiting until
    // it reaches 0.
    if (--dispatching_ == 0) applyPending();
}

void TouchDispatcher::touchDown(const Vec2& p) {
    // A press still held is ended first at its last location, so its claims on id 0 are released
    // before the new touch starts.
    if (down_) touchUp(single_.getLocation());
    single_.setTouchInfo(0, p, true);
    down_ = true;
    dispatch(Phase::Began, &single_);
}

void TouchDispatcher::touchMove(const Vec2& p) {
    if (!down_) return;
    single_.setTouchInfo(0, p, false);
    dispatch(Phase::Moved, &single_);
}

void TouchDispatcher::touchUp(const Vec2& p) {
    if (!down_) return;
    single_.setTouchInfo(0, p, false);
    // Cleared before the dispatch, so a touchDown made from a callback does not end this touch a
    // second time.
    down_ = false;
    dispatch(Phase::Ended, &single_);
}

void TouchDispatcher::touchCancel() {
    if (!down_) return;
    down_ = false;
    dispatch(Phase::Cancelled, &single_);
}

}  // namespace eng
