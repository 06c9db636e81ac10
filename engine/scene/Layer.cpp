/*
 * Keeps a stage node's registrations with the touch and key dispatchers in step with its settings.
 * The enabled flags hold what is wanted and the registered flags what has been done, so a setter
 * called off stage just stores its value and onEnter acts on it later. onExit takes the
 * registrations back. The colour variant adds a filled rectangle, drawn from the node's own size,
 * colour and opacity.
 */
#include "scene/Layer.h"

#include "scene/Director.h"

namespace eng {

Layer::Layer() = default;

Layer::~Layer() {
    // Whatever path it took (an exit skipped by an override, a tree dropped while on stage), a layer
    // that goes is no longer served.
    Director& d = Director::instance();
    d.touchDispatcher().removeDelegate(this);
    d.keyDispatcher().removeDelegate(this);
}

Layer* Layer::create() {
    return createObject<Layer>();
}

bool Layer::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    // The design area, 640 x 1136 by default, is read once here; a later change of design
    // resolution does not resize the layer.
    setContentSize(Director::instance().winSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
        // Set here and not in the virtual call, so an override that registers in its own way is
        // still removed on exit.
        touchRegistered_ = true;
    } else if (touchRegistered_) {
        Director::instance().touchDispatcher().removeDelegate(this);
        touchRegistered_ = false;
    }
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    if (touchRegistered_) Director::instance().touchDispatcher().setPriority(this, priority);
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallows_ == swallows) return;
    swallows_ = swallows;
    if (touchRegistered_) {
        // Swallowing is handed over at registration, so the layer is taken out and registered
        // again. touchRegistered_ can stay true throughout.
        auto& d = Director::instance().touchDispatcher();
        d.removeDelegate(this);
        registerWithTouchDispatcher();
    }
}

void Layer::registerWithTouchDispatcher() {
    Director::instance().touchDispatcher().addTargetedDelegate(this, touchPriority_, swallows_);
}

bool Layer::touchBegan(Touch*) {
    return false;
}
void Layer::touchMoved(Touch*) {}
void Layer::touchEnded(Touch*) {}
void Layer::touchCancelled(Touch*) {}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    auto& keys = Director::instance().keyDispatcher();
    if (enabled) {
        keys.addDelegate(this);
        keypadRegistered_ = true;
    } else if (keypadRegistered_) {
        keys.removeDelegate(this);
        keypadRegistered_ = false;
    }
}

void Layer::onEnter() {
    // Register before the children enter, so that children of the same priority are served first.
    if (touchEnabled_ && !touchRegistered_) {
        registerWithTouchDispatcher();
        touchRegistered_ = true;
    }
    if (keypadEnabled_ && !keypadRegistered_) {
        Director::instance().keyDispatcher().addDelegate(this);
        keypadRegistered_ = true;
    }
    Node::onEnter();
}

void Layer::onExit() {
    // Tests the registered flags, not the enabled ones, which stay set so that the layer registers
    // again when it next enters.
    if (touchRegistered_) {
        Director::instance().touchDispatcher().removeDelegate(this);
        touchRegistered_ = false;
    }
    if (keypadRegistered_) {
        Director::instance().keyDispatcher().removeDelegate(this);
        keypadRegistered_ = false;
    }
    Node::onExit();
}

// LayerColor ----------------------------------------------------------------------------------------

LayerColor* LayerColor::create() {
    return createObject<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
    auto* l = new LayerColor();
    if (!l->initWithColor(color)) {
        delete l;
        return nullptr;
    }
    // To keep the layer, a caller adds it to a parent or retains it before the frame's pool drain.
    l->autorelease();
    return l;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    if (!l->initWithColor(color, width, height)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool LayerColor::init() {
    // With opacity 0, draw() returns early, so nothing shows until an opacity is set.
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size s = Director::instance().winSize();
    return initWithColor(color, s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Must come first: Layer::init() sets the design size, which the given size then replaces.
    if (!Layer::init()) return false;
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer* renderer, const DrawState& state) {
    if (state.opacity == 0) return;
    const Size& size = getContentSize();
    // Uses the combined opacity: an alpha of 128 under a parent state of 128 fills with 128 * 128
    // / 255 = 64.
    renderer->fillRect(state.transform, Rect(0, 0, size.width, size.height),
                       Color4B(state.color, state.opacity));
}

}  // namespace eng
