/*
 * Declares timed actions that change a Node as a progress value t is passed to update. What the
 * caller asked for (a delta, an end value, a Bezier configuration) is stored at creation, and
 * where the run begins goes into separate fields, so clone and reverse can build fresh actions
 * from the settings alone. MoveTo, RotateTo and BezierTo inherit update from their By class and
 * override only startWithTarget to prepare it. ActionManager calls startWithTarget once on adding
 * an action, then step, and stop on removal.
 */
#pragma once
// Interval actions: move, scale, rotate, fade, tint, delay, Bezier, and the composites sequence, spawn
// and repeat.
#include <initializer_list>
#include <vector>

#include "actions/Action.h"
#include "base/Types.h"

namespace eng {

// Run state (current_, currentStarted_) sits in the object beside the children, so one instance
// can't follow two targets at once; give a second target its own clone().
class Sequence : public ActionInterval {
  public:
    // Null entries are skipped.
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest*... rest) {
        // create(a, b, c) becomes the vector {a, b, c}, in play order. A bare nullptr doesn't
        // compile after first, because Rest* can't be deduced from it; a null held in a typed
        // pointer does.
        return createWithArray({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Sequence* createWithArray(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    std::vector<Ptr<FiniteTimeAction>> actions_;
    std::vector<double> ends_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Unlike Sequence, this class declares no reverse of its own, so a call gets whatever the base
// class provides.
class Spawn : public ActionInterval {
  public:
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest*... rest) {
        return createWithArray({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Spawn* createWithArray(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    std::vector<Ptr<FiniteTimeAction>> actions_;
    // vector<bool> packs its flags into bits, so an element can't be bound to a bool&; read and
    // write it by index.
    std::vector<bool> finished_;
};

// Plays an action `times` times in a row.
class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    Ptr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned count_ = 0;
};

class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override { return create(duration_); }
    // A wait is the same in both directions, so the reverse is simply another wait of equal
    // length.
    DelayTime* reverse() const override { return create(duration_); }
};

class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    MoveBy* clone() const override { return create(duration_, delta_); }
    // A delta of (30, -10) reverses to (-30, 10), which undoes the move wherever it began.
    MoveBy* reverse() const override { return create(duration_, delta_ * -1); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    Vec2 delta_, start_;
};

class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, const Vec2& position);
    // Passes end_ rather than the inherited delta_, so the copy heads for the same position even
    // when its target stands elsewhere. Without this override MoveBy::clone would return a
    // relative move.
    MoveTo* clone() const override { return create(duration_, end_); }
    // The way back depends on where the target stood, which the destination alone doesn't tell.
    // The override keeps MoveBy::reverse from answering with a negated delta_; callers must be
    // ready for null.
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

  private:
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float sx, float sy);
    bool init(float duration, float sx, float sy);
    ScaleTo* clone() const override { return create(duration_, endX_, endY_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    // The end values are the settings that clone() passes on; the start and delta values belong to
    // a single run.
    float endX_ = 1, endY_ = 1, startX_ = 1, startY_ = 1, deltaX_ = 0, deltaY_ = 0;
};

class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleBy* create(float duration, float sx, float sy);
    // Here endX_ and endY_ are passed on as factors, not as final scales as in ScaleTo, so a
    // change to ScaleTo's use of these fields affects this class too.
    ScaleBy* clone() const override { return create(duration_, endX_, endY_); }
    // Undoing a multiplication takes the reciprocal: a factor of 2 reverses to 0.5, and 0.5 to 2.
    ScaleBy* reverse() const override { return create(duration_, 1 / endX_, 1 / endY_); }
    void startWithTarget(Node* target) override;
};

class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    RotateBy* clone() const override { return create(duration_, angle_); }
    // A turn of 90 degrees reverses to -90.
    RotateBy* reverse() const override { return create(duration_, -angle_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    float angle_ = 0, start_ = 0;
};

// Turns to an angle the shorter way round.
class RotateTo : public RotateBy {
  public:
    static RotateTo* create(float duration, float degrees);
    // Copies the requested angle, not the inherited angle_, since the turn needed depends on where
    // each target starts.
    RotateTo* clone() const override { return create(duration_, end_); }
    RotateTo* reverse() const override { return nullptr; }
    // The shorter way can only be chosen once the target's present angle is known, so it can't be
    // worked out in create. From 350 to 10 degrees, for example, it is +20 and not -340.
    void startWithTarget(Node* target) override;

  private:
    float end_ = 0;
};

class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    FadeTo* clone() const override { return create(duration_, to_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    uint8_t to_ = 255, from_ = 255;
};

class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);
    // Needed although FadeTo has a clone: that one would return a plain FadeTo, and the copy would
    // lose the reverse declared below.
    FadeIn* clone() const override { return create(duration_); }
    // Returns the common base FadeTo*, because a FadeIn* could not carry an action of a sibling
    // class such as FadeOut.
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override { return create(duration_); }
    FadeTo* reverse() const override;
};

class TintTo : public ActionInterval {
  public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    bool init(float duration, uint8_t r, uint8_t g, uint8_t b);
    TintTo* clone() const override { return create(duration_, to_.r, to_.g, to_.b); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Color3B to_, from_;
};

class TintBy : public ActionInterval {
  public:
    static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db);
    bool init(float duration, int16_t dr, int16_t dg, int16_t db);
    TintBy* clone() const override { return create(duration_, dr_, dg_, db_); }
    TintBy* reverse() const override { return create(duration_, -dr_, -dg_, -db_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    // Signed and wider than a colour channel, because a change may run from -255 to 255, which
    // uint8_t can't hold.
    int16_t dr_ = 0, dg_ = 0, db_ = 0;
    Color3B from_;
};

// The curve runs from the start position to endPosition, pulled towards controlPoint_1 first and
// controlPoint_2 later. Whether the points are offsets or positions depends on the class that
// takes them: BezierBy or BezierTo.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

// Cubic Bezier path relative to the start position.
class BezierBy : public ActionInterval {
  public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    BezierBy* clone() const override { return create(duration_, config_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    BezierConfig config_;
    Vec2 start_;
};

// Cubic Bezier path in the parent's space.
class BezierTo : public BezierBy {
  public:
    static BezierTo* create(float duration, const BezierConfig& config);
    BezierTo* clone() const override { return create(duration_, absolute_); }
    void startWithTarget(Node* target) override;

  private:
    // The points as the caller gave them, kept apart from the inherited config_, which BezierBy
    // treats as relative to the start. clone() passes these on, so a copy is independent of any
    // earlier start position.
    BezierConfig absolute_;
};

}  // namespace eng
