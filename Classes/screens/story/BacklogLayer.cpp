/*
 * Lays out the lines of an event as labels in a scrolling list on a modal panel. It works in two
 * passes: the first creates the labels and adds up their heights, the second places them downwards
 * from the top of a container of that height. Closing runs the caller's callback once, when the
 * layer leaves the stage.
 */
#include "screens/story/BacklogLayer.h"

#include <algorithm>

#include "foundation/BoPoint.h"
#include "sprites/Sprite.h"
#include "text/Label.h"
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

BacklogLayer* BacklogLayer::create(const std::vector<BacklogLine>& lines, std::function<void()> onClose) {
    return eng::createObject<BacklogLayer>(lines, std::move(onClose));
}

bool BacklogLayer::init(const std::vector<BacklogLine>& lines, std::function<void()> onClose) {
    if (!initPanel("bg_backlog.png", kPriority, eng::Vec2(556, 856))) return false;
    onClose_ = std::move(onClose);

    // The lines, top to bottom; the container is laid out from its top.
    std::vector<eng::Label*> labels;
    float height = 0;
    for (const BacklogLine& line : lines) {
        if (line.text.empty()) continue;
        if (!line.speaker.empty()) {
            eng::Label* name = eng::Label::create(line.speaker, kFont, 26);
            name->setColor(kSpeakerColor);
            labels.push_back(name);
            height += name->getContentSize().height;
        }
        // The width is fixed and the height 0, so the label grows with its wrapped text. Speaker
        // names are made without dimensions, and the placing loop tells the two kinds apart by
        // that.
        eng::Label* text =
            eng::Label::create(line.text, kFont, 28, eng::Size(kTextWidth, 0), eng::TextHAlignment::Left);
        text->setColor(line.speaker.empty() ? kNarrationColor : kTextColor);
        labels.push_back(text);
        height += text->getContentSize().height + kGap;
    }
    eng::Node* container = eng::Node::create();
    // Never less than the window: with 200 of text the container is still 760 high and the lines
    // begin at its top edge instead of low in the panel.
    const float contentHeight = std::max(height, kListSize.height);
    float y = contentHeight;
    for (eng::Label* label : labels) {
        label->setAnchorPoint(eng::Vec2(0, 1));
        label->setPosition(10, y);
        container->addChild(label);
        // Labels hang from their top left corner, so y is the top of the next one. The steps down
        // must match the sums of the first pass, or the list ends too early or too late.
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

void BacklogLayer::onExit() {
    if (onClose_) {
        // Moved out before the call, so onClose_ no longer holds the callback if this method is
        // entered again while it runs.
        std::function<void()> onClose = std::move(onClose_);
        onClose();
    }
    ModalPanel::onExit();
}
