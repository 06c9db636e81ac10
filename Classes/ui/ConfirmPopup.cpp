/*
 * Builds a two-button question on a masked panel and lets it be answered once. init() lays out
 * message, title and buttons and keeps the call-back; the buttons lead to cancel() or confirm(),
 * which share the answered_ flag. Both take the popup off its parent, and confirm() alone goes on
 * to run the call-back.
 */
#include "ui/ConfirmPopup.h"

#include "foundation/BoPoint.h"
#include "foundation/GameAudio.h"
#include "sprites/Sprite.h"
#include "text/Label.h"
#include "ui/Popup.h"

namespace {

const eng::Color3B kMessageColor(115, 67, 56);
const eng::Color3B kTitleColor(196, 72, 0);

}  // namespace

ConfirmPopup* ConfirmPopup::show(eng::Node* parent, int z, const std::string& message,
                                 std::function<void()> onYes, int priority) {
    ConfirmPopup* popup = eng::createObject<ConfirmPopup>(message, std::move(onYes), priority);
    if (popup && parent) parent->addChild(popup, z);
    return popup;
}

bool ConfirmPopup::init(const std::string& message, std::function<void()> onYes, int priority) {
    if (!MaskLayercolor::init(priority)) return false;
    onYes_ = std::move(onYes);
    Popup popup = Popup::onto(this, priority).addPanel().addPlate();
    eng::Sprite* panel = popup.panel();

    // The message fits its box: smaller type for a long one.
    const eng::Size box(440, 140);
    popup.addMessage(message, 32, box, eng::Vec2(288, 270), kMessageColor, eng::TextHAlignment::Center,
                     eng::TextVAlignment::Center);
    eng::Label* title = eng::Label::create(BoPoint::RB(2), "Helvetica-Bold", 40, eng::Size(195, 65),
                                           eng::TextHAlignment::Center);
    title->setColor(kTitleColor);
    title->setPosition(288, 400);
    panel->addChild(title);

    popup.addButton(BoPoint::LB("button_cancel.png"), eng::Vec2(169, 104), [this](eng::Ref*) { cancel(); })
        .wayBack()
        .addButton(BoPoint::LB("button_yes.png"), eng::Vec2(409, 104), [this](eng::Ref*) { confirm(); });
    return true;
}

void ConfirmPopup::cancel() {
    if (answered_) return;
    // Set first, so that a second press or a back key arriving after the answer does nothing.
    answered_ = true;
    GameAudio::shared().playEffect(31);
    removeFromParent();
}

void ConfirmPopup::confirm() {
    if (answered_) return;
    answered_ = true;
    GameAudio::shared().playEffect(31);
    // Removal can free the popup, so the call-back moves to a local and `keep` holds the object
    // until confirm() returns. The call-back runs last, with the question already gone from its
    // parent.
    std::function<void()> onYes = std::move(onYes_);
    eng::Ptr<ConfirmPopup> keep(this);
    removeFromParent();
    if (onYes) onYes();
}
