#pragma once
// Actions change a node over time. Interval actions accumulate the frames' dt and end exactly when the
// accumulated time reaches their duration (a 0.5 s action stepped in 1/60 s frames ends on its 30th step).
#include "base/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;
    // A fresh, unstarted copy.
    virtual Action* clone() const = 0;
    // The opposite action where one exists, else nullptr.
    virtual Action* reverse() const { return nullptr; }

    virtual void startWithTarget(Node* target);
    // Clears the target; containers stop their running children.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Applies progress t in 0..1.
    virtual void update(float t) { (void)t; }
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

  protected:
    float duration_ = 0;
};

class ActionInterval : public FiniteTimeAction {
  public:
    // Times within this of the duration count as reached.
    static constexpr double kEpsilon = 1e-5;
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

  protected:
    double elapsed_ = 0;
    bool done_ = false;
};

class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    ActionInstant* clone() const override = 0;

  protected:
    bool done_ = false;
};

// Plays an interval action forever.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return inner_.get(); }

  private:
    Ptr<ActionInterval> inner_;
    double elapsed_ = 0;
};

}  // namespace eng
