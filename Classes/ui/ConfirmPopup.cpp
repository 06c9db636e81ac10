#include "ui/ConfirmPopup.h"

#include "actions/ActionInterval.h"
#include "app/GameManager.h"
#include "foundation/BoPoint.h"
#include "menu/Menu.h"
#include "sprites/Sprite.h"
#include "text/Label.h"
#include "ui/MenuItemSpriteScale.h"

namespace {

const eng::Color3B kMessageColor(115, 67, 56);
const eng::Color3B kTitleColor(196, 72, 0);

MenuItemSpriteScale* button(const std::string& name, eng::MenuCallback callback) {
    return MenuItemSpriteScale::itemFromNormalSprite(eng::Sprite::createWithSpriteFrameName(name),
                                                     eng::Sprite::createWithSpriteFrameName(name),
                                                     std::move(callback));
}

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
    const eng::Size win = BoPoint::windowSize();

    eng::Sprite* panel = eng::Sprite::createWithSpriteFrameName("bg_pop_1.png");
    panel->setPosition(win.width / 2, win.height / 2);
    addChild(panel);
    eng::Sprite* plate = eng::Sprite::createWithSpriteFrameName("pop_sb_1.png");
    plate->setPosition(288, 310);
    panel->addChild(plate);

    // The message fits its box: smaller type for a long one.
    const eng::Size box(440, 140);
    eng::Label* text = eng::Label::create(message, "Helvetica-Bold", 32, eng::Size(box.width, 0),
                                          eng::TextHAlignment::Center);
    for (float size = 32; text->getContentSize().height > box.height && size > 20; size -= 2)
        text->setFontSize(size);
    text->setDimensions(box);
    text->setVerticalAlignment(eng::TextVAlignment::Center);
    text->setColor(kMessageColor);
    text->setPosition(288, 270);
    panel->addChild(text);
    eng::Label* title = eng::Label::create(BoPoint::RB(2), "Helvetica-Bold", 40, eng::Size(195, 65),
                                           eng::TextHAlignment::Center);
    title->setColor(kTitleColor);
    title->setPosition(288, 400);
    panel->addChild(title);

    MenuItemSpriteScale* no = button(BoPoint::LB("button_cancel.png"), [this](eng::Ref*) { cancel(); });
    no->setPosition(169, 104);
    MenuItemSpriteScale* yes = button(BoPoint::LB("button_yes.png"), [this](eng::Ref*) { confirm(); });
    yes->setPosition(409, 104);
    eng::Menu* menu = eng::Menu::create(no, yes);
    menu->setPosition(0, 0);
    menu->setTouchPriority(priority - 1);
    panel->addChild(menu);
    return true;
}

void ConfirmPopup::cancel() {
    if (answered_) return;
    answered_ = true;
    GameManager::shareGameManager()->audio->playEffect(31);
    removeFromParent();
}

void ConfirmPopup::confirm() {
    if (answered_) return;
    answered_ = true;
    GameManager::shareGameManager()->audio->playEffect(31);
    std::function<void()> onYes = std::move(onYes_);
    eng::Ptr<ConfirmPopup> keep(this);
    removeFromParent();
    if (onYes) onYes();
}
