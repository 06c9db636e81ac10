/*
 * Draws a row of button glyphs with their words, or plain words for a pointer, to suit the input
 * device in use. create() stores the contents and builds the row; update() then compares the
 * navigator's device with shown_ on each tick and rebuilds on a change. rebuild() is the one place
 * that lays out children and sets the content size, so whatever alters the look goes through it.
 */
#include "ui/KeyHint.h"

#include <algorithm>

#include "sprites/Scale9Sprite.h"
#include "sprites/Sprite.h"
#include "text/Label.h"

namespace {

const eng::Color3B kGlyphText(92, 58, 36);  // the kit's dark brown
// Face colours of the controller's buttons, pastel: A green, B red, X blue, Y yellow; the rest cream.
struct PadFace {
    const char* letter;
    eng::Color3B colour;
};
// Matched against the whole glyph text, so "LB", "RB" and "Start" find no entry and keep the
// picture's own colour.
const PadFace kFaces[] = {
    {"A", eng::Color3B(150, 214, 140)},
    {"B", eng::Color3B(240, 150, 140)},
    {"X", eng::Color3B(140, 184, 236)},
    {"Y", eng::Color3B(246, 214, 120)},
};
constexpr float kGap = 8;         // between a glyph and its words
constexpr float kPartGap = 22;    // between parts
constexpr float kCapMargin = 10;  // text to the key cap's sides

}  // namespace

KeyHint* KeyHint::create(const std::string& pointerWords, std::vector<Part> parts, float fontSize,
                         const eng::Color3B& colour) {
    auto* hint = eng::createObject<KeyHint>();
    hint->pointerWords_ = pointerWords;
    hint->parts_ = std::move(parts);
    hint->fontSize_ = fontSize;
    hint->colour_ = colour;
    hint->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // The words, parts, size and colour must be set by now, as rebuild() reads them all.
    hint->rebuild(eng::FocusNavigator::instance().device());
    hint->scheduleUpdate();
    return hint;
}

void KeyHint::setPlate(const std::string& picture, float padding, float minWidth) {
    plate_ = picture;
    platePadding_ = padding;
    plateMinWidth_ = minWidth;
    // The row exists since create(), so it is built again for the same device to get the plate
    // behind it.
    rebuild(shown_);
}

std::string KeyHint::glyphText(Action action, eng::InputDevice device) {
    using D = eng::InputDevice;
    // A pointer has no glyphs; rebuild() shows pointerWords_ instead and doesn't ask for any.
    if (device == D::Pointer) return "";
    const bool pad = device == D::Controller;
    switch (action) {
        case Action::Press:
            return pad ? "A" : "Enter";
        case Action::Back:
            return pad ? "B" : "Esc";
        case Action::Menu:
            return pad ? "Start" : "F1";
        case Action::TabPrevious:
            return pad ? "LB" : "Ctrl+PgUp";
        case Action::TabNext:
            return pad ? "RB" : "Ctrl+PgDn";
        case Action::Delete:
            return pad ? "X" : "Backspace";
    }
    return "";
}

void KeyHint::update(float) {
    const eng::InputDevice now = eng::FocusNavigator::instance().device();
    if (now != shown_) rebuild(now);
}

eng::Node* KeyHint::glyph(Action action, eng::InputDevice device) const {
    const std::string text = glyphText(action, device);
    // Made before its face, because the face takes its width from the text.
    eng::Label* label = eng::Label::create(text, "Helvetica-Bold", fontSize_ * 0.8f);
    label->setColor(kGlyphText);
    const eng::Size textSize = label->getContentSize();
    const float side = fontSize_ * 1.45f;
    eng::Scale9Sprite* face = nullptr;
    if (device == eng::InputDevice::Controller) {
        // A round button for a letter, a pill for the shoulders and Start.
        face = eng::Scale9Sprite::create(kPadButton, eng::Rect(22, 22, 4, 4));
        // Never narrower than it is high. At font size 40 the side is 58: a text 30 wide needs 50
        // and gets a 58 square, one 70 wide gets 90.
        face->setPreferredSize(eng::Size(std::max(side, textSize.width + 2 * kCapMargin), side));
        for (const PadFace& f : kFaces)
            if (text == f.letter) face->setColor(f.colour);
    } else {
        face = eng::Scale9Sprite::create(kKeyCap, eng::Rect(14, 14, 20, 20));
        face->setPreferredSize(eng::Size(std::max(side, textSize.width + 2 * kCapMargin), side));
    }
    label->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2 + 1);
    face->addChild(label, 1);
    return face;
}

void KeyHint::rebuild(eng::InputDevice device) {
    shown_ = device;
    // Takes the old plate off along with the old row; both are made anew below.
    removeAllChildren();
    std::vector<eng::Node*> row;
    if (device == eng::InputDevice::Pointer) {
        if (!pointerWords_.empty())
            row.push_back(eng::Label::create(pointerWords_, "Helvetica-Bold", fontSize_));
    } else {
        for (const Part& part : parts_) {
            row.push_back(glyph(part.action, device));
            if (!part.words.empty())
                row.push_back(eng::Label::create(part.words, "Helvetica-Bold", fontSize_));
        }
    }
    float width = 0, height = 0;
    for (size_t i = 0; i < row.size(); ++i) {
        // Reaches the words only: a glyph in the row is a Scale9Sprite, and its own label, a child
        // of it, keeps kGlyphText.
        if (auto* label = dynamic_cast<eng::Label*>(row[i])) label->setColor(colour_);
        // Widths 46, 100, 46 and 80 for two parts with words add up to 46 + 8 + 100 + 22 + 46 + 8
        // + 80 = 310. A part without words is followed by the wider gap.
        width += row[i]->getContentSize().width;
        // A glyph stands close to its words, parts further apart.
        if (i + 1 < row.size()) width += dynamic_cast<eng::Label*>(row[i + 1]) ? kGap : kPartGap;
        height = std::max(height, row[i]->getContentSize().height);
    }
    float left = 0;
    eng::Size size(width, height);
    if (!plate_.empty()) {
        const eng::Size picture = eng::Sprite::create(plate_)->getContentSize();
        eng::Scale9Sprite* board = eng::Scale9Sprite::create(plate_);
        // For a row of 310 with padding 20 and a least width of 400, the plate is 400 wide and the
        // row starts at 45. The height is at least the picture's own.
        size =
            eng::Size(std::max(plateMinWidth_, width + 2 * platePadding_), std::max(picture.height, height));
        board->setPreferredSize(size);
        board->setPosition(size.width / 2, size.height / 2);
        addChild(board, 0);
        left = (size.width - width) / 2;
    }
    float x = left;
    for (size_t i = 0; i < row.size(); ++i) {
        eng::Node* node = row[i];
        // Anchored at the left middle, so x is the node's left edge and nodes of different heights
        // share a centre line.
        node->setAnchorPoint(eng::Vec2(0, 0.5f));
        node->setPosition(x, size.height / 2);
        addChild(node, 1);
        x += node->getContentSize().width;
        // Has to follow the same gap rule as the width sum above, or the row would no longer fit
        // the size worked out from it.
        if (i + 1 < row.size()) x += dynamic_cast<eng::Label*>(row[i + 1]) ? kGap : kPartGap;
    }
    // With the anchor in the middle, the hint stays centred on its position when another device
    // makes the row wider or narrower.
    setContentSize(size);
}
