#pragma once
// Sprite-frame animation. The engine's sprites implement SpriteFrameTarget; Animate drives any node that
// does (other nodes are left alone).
#include <string>
#include <vector>

#include "actions/Action.h"

namespace eng {

class SpriteFrameTarget {
  public:
    virtual ~SpriteFrameTarget() = default;
    // Shows the frame `name` (sprite-frame cache name, or a picture file).
    virtual void setDisplayFrameByName(const std::string& name) = 0;
    // The frame shown now, so that an animation can restore it.
    virtual std::string displayFrameName() const = 0;
};

class Animation : public Ref {
  public:
    static Animation* create();
    static Animation* create(const std::vector<std::string>& frames, float delayPerUnit, unsigned loops = 1);
    bool init() { return true; }
    bool init(const std::vector<std::string>& frames, float delayPerUnit, unsigned loops);

    const std::vector<std::string>& getFrames() const { return frames_; }
    unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool getRestoreOriginalFrame() const { return restore_; }
    float getDuration() const { return delay_ * frames_.size() * loops_; }

  private:
    std::vector<std::string> frames_;
    float delay_ = 0.1f;
    unsigned loops_ = 1;
    bool restore_ = false;
};

class Animate : public ActionInterval {
  public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    Animate* clone() const override { return create(animation_.get()); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    Ptr<Animation> animation_;
    SpriteFrameTarget* frameTarget_ = nullptr;
    std::string original_;
    long shown_ = -1;
};

}  // namespace eng
