/*
 * Assembles a pop-up as a small tree: the mask holds the panel, and the panel holds plates,
 * message and menu, so their positions are relative to the panel. A panel must therefore be added
 * before popIn, plates, messages or buttons. Each step returns the same builder for chaining. The
 * builder keeps plain pointers and owns nothing; it can be dropped once the nodes are in place.
 */
#include "ui/Popup.h"

#include "actions/ActionInterval.h"
#include "foundation/BoPoint.h"
#include "menu/Menu.h"
#include "sprites/Sprite.h"
#include "text/Label.h"
#include "ui/FrameSheets.h"
#include "ui/MaskLayer.h"
#include "ui/MaskLayercolor.h"
#include "ui/MenuItemSpriteScale.h"

Popup Popup::dim(eng::Node* parent, int z, int priority) {
    MaskLayercolor* mask = MaskLayercolor::createWithPriority(priority);
    mask->setPosition(0, 0);
    parent->addChild(mask, z);
    return Popup(mask, priority);
}

Popup Popup::clear(eng::Node* parent, int z, int priority) {
    MaskLayer* mask = MaskLayer::createWithPriority(priority);
    mask->setPosition(0, 0);
    parent->addChild(mask, z);
    return Popup(mask, priority);
}

Popup Popup::onto(eng::Layer* mask, int priority) {
    return Popup(mask, priority);
}

MaskLayercolor* Popup::dimMask() const {
    return dynamic_cast<MaskLayercolor*>(mask_);
}

Popup& Popup::addPanel(const std::string& frame) {
    const eng::Size win = BoPoint::windowSize();
    return addPanel(frame, eng::Vec2(win.width / 2, win.height / 2));
}

Popup& Popup::addPanel(const std::string& frame, const eng::Vec2& at) {
    return addPanel(FrameSheets::frame(frame), at);
}

Popup& Popup::addPanel(eng::Sprite* panel, const eng::Vec2& at) {
    panel_ = panel;
    panel_->setPosition(at);
    mask_->addChild(panel_);
    return *this;
}

Popup& Popup::popIn() {
    panel_->setScale(0);
    panel_->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, 1.1f),
                                            eng::ScaleTo::create(0.1f, 0.9f),
                                            eng::ScaleTo::create(0.1f, 1.0f)));
    return *this;
}

Popup& Popup::addPlate(const std::string& frame, const eng::Vec2& at) {
    eng::Sprite* plate = FrameSheets::frame(frame);
    plate->setPosition(at);
    panel_->addChild(plate);
    return *this;
}

Popup& Popup::addMessage(const std::string& text, float size, const eng::Size& box, const eng::Vec2& at,
                         const eng::Color3B& colour, eng::TextHAlignment align, eng::TextVAlignment valign) {
    // The label starts with height 0, not the box's, so that its measured height follows the
    // wrapped lines. Type of 26 may step through 24 and 22 to 20, where it stops even if the text
    // is still too tall; only then is the label fixed to the box.
    message_ = eng::Label::create(text, "Helvetica-Bold", size, eng::Size(box.width, 0), align);
    while (message_->getContentSize().height > box.height && size > 20) {
        size -= 2;
        message_->setFontSize(size);
    }
    message_->setDimensions(box);
    message_->setVerticalAlignment(valign);
    message_->setColor(colour);
    message_->setPosition(at);
    panel_->addChild(message_);
    return *this;
}

Popup& Popup::addMenu(int priority, int z) {
    menu_ = eng::Menu::create();
    menu_->setPosition(0, 0);
    menu_->setTouchPriority(priority);
    panel_->addChild(menu_, z);
    return *this;
}

Popup& Popup::addButton(const std::string& frame, const eng::Vec2& at, eng::MenuCallback callback, int tag) {
    MenuItemSpriteScale* item = MenuItemSpriteScale::itemFromFrame(frame, std::move(callback));
    if (tag >= 0) item->setTag(tag);
    return addButton(item, at);
}

Popup& Popup::addButton(eng::MenuItem* item, const eng::Vec2& at) {
    // Under a mask at -128 this menu listens at -129, ahead of the mask that swallows touches.
    // Call addMenu before the first button to choose another priority or z.
    if (!menu_) addMenu(priority_ - 1);
    item->setPosition(at);
    menu_->addChild(item);
    lastButton_ = item;
    return *this;
}

Popup& Popup::wayBack() {
    // The role goes to the button added last, so this call must directly follow its addButton;
    // with no button yet it does nothing.
    if (lastButton_) lastButton_->setFocusRole(eng::FocusRole::Back);
    return *this;
}

Popup& Popup::primary() {
    if (lastButton_) lastButton_->setFocusRole(eng::FocusRole::Primary);
    return *this;
}
