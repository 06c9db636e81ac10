/*
 * Builds a dimmed pop-up with its picture and close button through Popup, then handles its taps
 * and closing. A tap is judged in two steps: touchBegan notes whether it started outside the
 * picture, and touchEnded closes only if it ended there too. The button, the back key and such a
 * tap all go through close().
 */
#include "ui/ModalPanel.h"

#include "foundation/BoPoint.h"
#include "foundation/GameAudio.h"
#include "input/Touch.h"
#include "menu/Menu.h"
#include "sprites/Sprite.h"
#include "ui/Popup.h"

bool ModalPanel::initPanel(const std::string& picture, int priority, const eng::Vec2& closeAt) {
    if (!eng::LayerColor::initWithColor(eng::Color4B(0, 0, 0, 140))) return false;
    priority_ = priority;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    // The lower number goes first: at priority -140 the buttons listen at -141 and this layer at
    // -139, so the layer does not take the close button's taps.
    setTouchPriority(priority + 1);
    setSwallowsTouches(true);

    // The panel is a picture of its own; the close button a sheet frame.
    const eng::Size win = BoPoint::windowSize();
    Popup popup =
        Popup::onto(this, priority)
            .addPanel(eng::Sprite::create(BoPoint::LB(picture)), eng::Vec2(win.width / 2, win.height / 2))
            .addMenu(priority - 1, 5)
            .addButton(BoPoint::LB("button_close.png"), closeAt, [this](eng::Ref*) { close(); })
            .wayBack();
    panel_ = popup.panel();
    return true;
}

bool ModalPanel::outsidePanel(eng::Touch* touch) const {
    const eng::Vec2 p = panel_->convertToNodeSpace(touch->getLocation());
    const eng::Size size = panel_->getContentSize();
    return p.x < 0 || p.y < 0 || p.x > size.width || p.y > size.height;
}

bool ModalPanel::touchBegan(eng::Touch* touch) {
    pressedOutside_ = closesOnTapOutside && outsidePanel(touch);
    return true;
}

void ModalPanel::touchEnded(eng::Touch* touch) {
    if (pressedOutside_ && outsidePanel(touch)) close();
    pressedOutside_ = false;
}

void ModalPanel::close() {
    if (closed_) return;
    closed_ = true;
    GameAudio::shared().playEffect(31);
    // Removal may drop the last reference, so this one keeps the panel alive until close()
    // returns.
    eng::Ptr<ModalPanel> keep(this);
    removeFromParent();
}

void ModalPanel::keyBackClicked() {
    close();
}
