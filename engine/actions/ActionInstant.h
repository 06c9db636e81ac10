/*
 * Declares actions that take no time, so they can sit between timed ones in a Sequence, such as a
 * call-back after a move. Their clones are rebuilt from the stored parameters, so neither target
 * nor done state is carried over. None of them overrides reverse, which therefore gives nullptr.
 * The actionCallback overloads wrap member functions for the three call-back classes.
 */
#pragma once
// Instant actions: show, hide, place, remove-self and call-backs.
#include <functional>

#include "actions/Action.h"
#include "base/Types.h"

namespace eng {

class Show : public ActionInstant {
  public:
    static Show* create();
    Show* clone() const override { return create(); }
    void update(float t) override;
};

class Hide : public ActionInstant {
  public:
    static Hide* create();
    Hide* clone() const override { return create(); }
    void update(float t) override;
};

// Running it twice restores the visibility the node had before.
class ToggleVisibility : public ActionInstant {
  public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override { return create(); }
    void update(float t) override;
};

class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);
    Place* clone() const override { return create(position_); }
    void update(float t) override;

  private:
    Vec2 position_;
};

// Removes the target from its parent (with clean-up by default).
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override { return create(cleanup_); }
    void update(float t) override;

  private:
    bool cleanup_ = true;
};

class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> fn);
    CallFunc* clone() const override { return create(fn_); }
    void update(float t) override;

  private:
    // Clones get a copy of the function, but pointers captured in it still refer to the same
    // objects.
    std::function<void()> fn_;
};

// Calls back with the target node.
class CallFuncN : public ActionInstant {
  public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    CallFuncN* clone() const override { return create(fn_); }
    void update(float t) override;

  private:
    std::function<void(Node*)> fn_;
};

// Calls back with the target node and a data pointer.
class CallFuncND : public ActionInstant {
  public:
    static CallFuncND* create(std::function<void(Node*, void*)> fn, void* data);
    CallFuncND* clone() const override { return create(fn_, data_); }
    void update(float t) override;

  private:
    std::function<void(Node*, void*)> fn_;
    // Passed through as it is and not owned. It must still be valid when the action or any clone
    // of it runs.
    void* data_ = nullptr;
};

// Binds a member function as a call-back: actionCallback(this, &Foo::doneCallFo).
template <class T>
std::function<void()> actionCallback(T* object, void (T::*method)()) {
    // The object is captured as a plain pointer and not retained, so it must outlive every action
    // that holds the result.
    return [object, method]() { (object->*method)(); };
}
template <class T, class N>
std::function<void(Node*)> actionCallback(T* object, void (T::*method)(N*)) {
    // The cast is not checked at run time: the action must run on a node that really is an N.
    return [object, method](Node* node) { (object->*method)(static_cast<N*>(node)); };
}
template <class T, class N>
std::function<void(Node*, void*)> actionCallback(T* object, void (T::*method)(N*, void*)) {
    // The same conditions hold here for the object and the node type.
    return [object, method](Node* node, void* data) { (object->*method)(static_cast<N*>(node), data); };
}

}  // namespace eng
