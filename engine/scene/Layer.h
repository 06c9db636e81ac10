#pragma once
// Layers: full-screen nodes that can take touches (targeted, with a priority and swallowing) and the
// back and menu keys. A layer registers for touches when it enters the stage, before its children enter,
// so a menu inside it at the same priority is served first; it unregisters when it leaves, and at the
// latest when it is freed.
#include "input/KeyDispatcher.h"
#include "input/TouchDispatcher.h"
#include "scene/Node.h"

namespace eng {

class Layer : public Node, public TouchDelegate, public KeyDelegate {
  public:
    Layer();
    ~Layer() override;
    static Layer* create();
    bool init() override;
    const char* className() const override { return "Layer"; }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallows_; }
    // Registers with the dispatcher (called on enter when touch is enabled); override to change how.
    virtual void registerWithTouchDispatcher();

    // Touch callbacks; the default claims nothing.
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

    // Back and menu keys are delivered while enabled and on stage.
    void setKeypadEnabled(bool enabled);
    void keyBackClicked() override {}
    void keyMenuClicked() override {}

    void onEnter() override;
    void onExit() override;

  private:
    bool touchEnabled_ = false;
    int touchPriority_ = 0;
    bool swallows_ = true;
    bool keypadEnabled_ = false;
    bool touchRegistered_ = false;
    bool keypadRegistered_ = false;
};

// A layer filled with one colour.
class LayerColor : public Layer {
  public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);
    const char* className() const override { return "LayerColor"; }
    // The colour and opacity fill the layer; its children keep their own (a half-black mask does not
    // darken the pop-up on it).
    bool cascadesColorAndOpacity() const override { return false; }

    Color4B getColor4B() const { return Color4B(getColor(), getOpacity()); }
    void draw(Renderer* renderer, const DrawState& state) override;
};

}  // namespace eng
