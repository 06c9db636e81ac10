#pragma once
// Transition scenes: run in place of the incoming scene and draw both the outgoing and incoming scene.
// Callback order: out.onExitTransitionDidStart, in.onEnter, (duration), out.onExit,
// in.onEnterTransitionDidFinish. Touches are off while a transition runs.
#include "base/Ref.h"
#include "scene/Scene.h"

namespace eng {

class TransitionScene : public Scene {
  public:
    bool initWithDuration(float duration, Scene* scene);
    const char* className() const override { return "TransitionScene"; }

    Scene* inScene() const { return in_.get(); }
    Scene* outScene() const { return out_.get(); }
    float duration() const { return duration_; }
    // Progress 0..1.
    float progress() const;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    bool isTransition() const override { return true; }
    void takeOutgoing(Scene* out, bool cleanupOut) override;

  protected:
    virtual void finish();

    Ptr<Scene> in_, out_;
    float duration_ = 0;
    double elapsed_ = 0;
    bool cleanupOut_ = true;
    bool finished_ = false;
};

// Fades the outgoing scene to a colour during the first half, then the incoming scene from it.
class TransitionFade : public TransitionScene {
  public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::black());
    using Scene::init;
    bool init(float duration, Scene* scene, const Color3B& color);
    const char* className() const override { return "TransitionFade"; }
    void visit(Renderer* renderer, const DrawState& parentState) override;
    // Opacity of the colour cover now (0..255).
    uint8_t coverOpacity() const;

  private:
    Ptr<Node> cover_;  // a LayerColor
};

// Draws the incoming scene with the outgoing one over it at falling opacity.
class TransitionCrossFade : public TransitionScene {
  public:
    static TransitionCrossFade* create(float duration, Scene* scene);
    using Scene::init;
    bool init(float duration, Scene* scene) { return initWithDuration(duration, scene); }
    const char* className() const override { return "TransitionCrossFade"; }
    void visit(Renderer* renderer, const DrawState& parentState) override;
};

}  // namespace eng
