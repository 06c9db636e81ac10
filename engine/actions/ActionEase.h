#pragma once
// Easing wrappers: they play an interval action with its progress reshaped.
#include "actions/Action.h"

namespace eng {

class ActionEase : public ActionInterval {
  public:
    bool initWithAction(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }
    // The reshaped progress.
    virtual float ease(float t) const = 0;

  protected:
    // Must be set through initWithAction before the wrapper is started, since start, stop and
    // update use it unchecked.
    Ptr<ActionInterval> inner_;
};

class EaseRateAction : public ActionEase {
  public:
    bool init(ActionInterval* action, float rate);

  protected:
    // The exponent of the curve; 1 leaves the progress unchanged in all three subclasses.
    float rate_ = 2;
};

class EaseIn : public EaseRateAction {
  public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    float ease(float t) const override;
};

class EaseOut : public EaseRateAction {
  public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    float ease(float t) const override;
};

class EaseInOut : public EaseRateAction {
  public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override;
    float ease(float t) const override;
};

// Overshoots a little and settles back.
class EaseBackOut : public ActionEase {
  public:
    static EaseBackOut* create(ActionInterval* action);
    EaseBackOut* clone() const override;
    float ease(float t) const override;
};

// Touches the end value three times before the finish, falling back by less each time.
class EaseBounceOut : public ActionEase {
  public:
    static EaseBounceOut* create(ActionInterval* action);
    EaseBounceOut* clone() const override;
    float ease(float t) const override;
};

}  // namespace eng
