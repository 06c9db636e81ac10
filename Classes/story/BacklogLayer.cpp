/*
 * Builds a modal layer over a running event, with a panel that holds a close button and a scroll
 * list made from the log lines. While it is up it takes over the game's back key state and
 * swallows touches. The button, the back key and a tap outside the panel all lead to close(),
 * which removes the layer; onExit then gives the back key state back and runs the callback.
 * Cleanup sits in onExit, so it also happens when the layer leaves the stage by another way.
 */
#include "story/BacklogLayer.h"

#include <algorithm>

#include "frame/BoPoint.h"
#include "frame/GameManager.h"
#include "input/Touch.h"
#include "menu/Menu.h"
#include "sprites/Sprite.h"
#include "text/Label.h"
#include "ui/MenuItemSpriteScale.h"
#include "widgets/ScrollView.h"

namespace {

const char* const kFont = "Helvetica-Bold";
const eng::Color3B kSpeakerColor(176, 70, 40);
const eng::Color3B kTextColor(88, 52, 40);
const eng::Color3B kNarrationColor(96, 84, 120);
const eng::Size kListSize(540, 760);
const float kTextWidth = 520;
const float kGap = 14;

}  // namespace

BacklogLayer* BacklogLayer::create(const std::vector<EventLayer::LogLine>& lines,
                                   std::function<void()> onClose) {
    return eng::createObject<BacklogLayer>(lines, std::move(onClose));
}

bool BacklogLayer::init(const std::vector<EventLayer::LogLine>& lines, std::function<void()> onClose) {
    if (!eng::LayerColor::initWithColor(eng::Color4B(0, 0, 0, 140))) return false;
    onClose_ = std::move(onClose);
    GameManager* gm = GameManager::shareGameManager();
    backKeyBefore_ = gm->backKeyState;
    // The previous value is kept for onExit; keyBackClicked acts only while the state is still
    // this layer's own.
    gm->backKeyState = kBackKeyState;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    // The three priorities are staggered: the button's menu at -141, the list at -140 and this
    // layer at -139, so the layer gets only what the other two leave.
    setTouchPriority(kPriority + 1);
    setSwallowsTouches(true);

    const eng::Size win = BoPoint::windowSize();
    panel_ = eng::Sprite::create(BoPoint::LB("bg_backlog.png"));
    panel_->setPosition(win.width / 2, win.height / 2);
    addChild(panel_);

    auto* closeButton = MenuItemSpriteScale::itemFromNormalSprite(
        eng::Sprite::createWithSpriteFrameName("button_close.png"),
        eng::Sprite::createWithSpriteFrameName("button_close.png"), [this](eng::Ref*) { close(); });
    closeButton->setPosition(556, 856);
    eng::Menu* menu = eng::Menu::create(closeButton, static_cast<eng::MenuItem*>(nullptr));
    menu->setPosition(0, 0);
    menu->setTouchPriority(kPriority - 1);
    panel_->addChild(menu);

    // The lines, top to bottom; the container is laid out from its top.
    std::vector<eng::Label*> labels;
    float height = 0;
    for (const EventLayer::LogLine& line : lines) {
        // A line without text is skipped together with its speaker's name, so no name stands
        // alone.
        if (line.text.empty()) continue;
        if (!line.speaker.empty()) {
            eng::Label* name = eng::Label::create(line.speaker, kFont, 26);
            name->setColor(kSpeakerColor);
            labels.push_back(name);
            height += name->getContentSize().height;
        }
        eng::Label* text =
            eng::Label::create(line.text, kFont, 28, eng::Size(kTextWidth, 0), eng::TextHAlignment::Left);
        text->setColor(line.speaker.empty() ? kNarrationColor : kTextColor);
        labels.push_back(text);
        // The sum must match the steps taken in the layout loop below. A name 30 high over a text
        // 60 high adds 30 + 60 + 14 = 104.
        height += text->getContentSize().height + kGap;
    }
    eng::Node* container = eng::Node::create();
    // At least the height of the view, so a short log starts at the top of the list: a sum of 104
    // still gives 760.
    const float contentHeight = std::max(height, kListSize.height);
    float y = contentHeight;
    for (eng::Label* label : labels) {
        // Anchored at the top left, so y is the label's upper edge and is lowered by its height
        // afterwards.
        label->setAnchorPoint(eng::Vec2(0, 1));
        label->setPosition(10, y);
        container->addChild(label);
        y -= label->getContentSize().height;
        if (label->getDimensions().width > 0) y -= kGap;  // after a line's text, before the next speaker
    }
    list_ = eng::ScrollView::create(kListSize, container);
    list_->setDirection(eng::ScrollView::Direction::Vertical);
    list_->setContentSize(eng::Size(kListSize.width, contentHeight));
    list_->setPosition(30, 40);
    list_->setTouchPriority(kPriority);
    // The newest line shows first, at the bottom.
    list_->setContentOffset(eng::Vec2(0, 0));
    panel_->addChild(list_);
    return true;
}

// Compares in the panel's own coordinates, so the test holds wherever the panel stands; a point
// exactly on the edge counts as inside.
bool BacklogLayer::outsidePanel(eng::Touch* touch) const {
    const eng::Vec2 p = panel_->convertToNodeSpace(touch->getLocation());
    const eng::Size size = panel_->getContentSize();
    return p.x < 0 || p.y < 0 || p.x > size.width || p.y > size.height;
}

bool BacklogLayer::touchBegan(eng::Touch* touch) {
    // The press and the release must both be outside to close. A drag that begins on the panel and
    // ends beside it leaves the backlog open.
    pressedOutside_ = outsidePanel(touch);
    return true;
}

void BacklogLayer::touchEnded(eng::Touch* touch) {
    if (pressedOutside_ && outsidePanel(touch)) close();
    pressedOutside_ = false;
}

void BacklogLayer::close() {
    // Later calls do nothing, so the sound and the removal happen once.
    if (closed_) return;
    closed_ = true;
    GameManager::shareGameManager()->audio->playEffect(31);
    // Removal may drop the last reference to the layer; this one keeps it alive until the function
    // returns.
    eng::Ptr<BacklogLayer> keep(this);
    removeFromParent();
}

void BacklogLayer::keyBackClicked() {
    if (GameManager::shareGameManager()->backKeyState == kBackKeyState) close();
}

void BacklogLayer::onExit() {
    GameManager* gm = GameManager::shareGameManager();
    // Restored only while the state is still this layer's, so a value set by someone else
    // meanwhile is not overwritten.
    if (gm->backKeyState == kBackKeyState) gm->backKeyState = backKeyBefore_;
    if (onClose_) {
        std::function<void()> onClose = std::move(onClose_);
        onClose();
    }
    eng::LayerColor::onExit();
}
