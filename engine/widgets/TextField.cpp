/*
 * Keeps one line of UTF-8 text, shows it through a child label with a caret, and edits it while
 * the field holds the text input focus. A touch released inside leads to attachWithIME(), which
 * registers the field as the receiver; typed input then arrives through insertText(),
 * deleteBackward() and returnKey(). Changes of text, font or colour pass through refresh(), which
 * rebuilds the label and caret from the stored values. The editing_ flag links the paths that
 * begin and end editing, so that the delegate hears of each change of state once.
 */
#include "widgets/TextField.h"

#include <algorithm>

#include "input/Touch.h"
#include "scene/Director.h"
#include "text/TextLayout.h"

namespace eng {

namespace {
constexpr float kPadding = 8;
constexpr const char* kFocusKey = "eng.textfield.focus";

// Encodes one code point as UTF-8. The range picks one to four bytes; the lead byte holds the top
// bits and each following byte holds six more. For example 0xE9 becomes C3 A9: 0xE9 >> 6 is 3, and
// the low six bits are 0x29.
std::string encode(unsigned cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// The smallest upright rectangle around a transformed box. All four corners are needed because a
// rotation can make any of them the extreme one: a 200 x 40 box turned by 90 degrees about its
// origin spans 40 across and 200 up.
Rect worldBounds(const AffineTransform& t, const Size& size) {
    Vec2 a = t.apply(Vec2(0, 0)), b = t.apply(Vec2(size.width, size.height));
    Vec2 c = t.apply(Vec2(size.width, 0)), d = t.apply(Vec2(0, size.height));
    float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
    float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
    return Rect(x0, y0, x1 - x0, y1 - y0);
}
}  // namespace

TextField* TextField::create(const Size& size, Scale9Sprite* background) {
    auto* field = new TextField();
    field->init(size, background);
    field->autorelease();
    return field;
}

TextField* TextField::create(const Size& size, const std::string& backgroundFile) {
    // An empty file name gives a field without a background instead of a sprite load.
    return create(size, backgroundFile.empty() ? nullptr : Scale9Sprite::create(backgroundFile));
}

bool TextField::init() {
    return init(Size(200, 40), nullptr);
}

bool TextField::init(const Size& size, Scale9Sprite* background) {
    if (!Layer::init()) return false;
    // With the anchor honoured and set to the middle, setPosition() places the centre of the
    // field.
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Node's version is named outright here, and its getter is used for the size throughout this
    // code.
    Node::setContentSize(size);
    // The text size follows the height within 12 to 32: a height of 40 gives 24, a height of 10
    // gives 12 and a height of 60 gives 32.
    fontSize_ = std::max(12.0f, std::min(32.0f, size.height * 0.6f));
    if (background) {
        background_ = background;
        background->setPreferredSize(size);
        background->setAnchorPoint(Vec2(0.5f, 0.5f));
        background->setPosition(Vec2(size.width / 2, size.height / 2));
        // The z orders -1, 1 and 2 keep the background under the text and the caret over it.
        addChild(background, -1);
    }
    label_ = Label::create("", fontName_, fontSize_);
    label_->setAnchorPoint(Vec2(0, 0.5f));
    label_->setPosition(Vec2(kPadding, size.height / 2));
    addChild(label_.get(), 1);
    caret_ = LayerColor::create(Color4B(255, 255, 255, 255), 2, size.height * 0.6f);
    addChild(caret_.get(), 2);
    caret_->setVisible(false);
    setTouchEnabled(true);
    setTouchPriority(-128);
    setSwallowsTouches(true);
    refresh();
    return true;
}

TextField::~TextField() {
    // Takes this object out of the text input, which would otherwise be left with a pointer to a
    // destroyed receiver.
    Director::instance().textInput().detach(this);
}

std::string TextField::displayedText() const {
    if (text_.empty()) return placeholder_;
    // One star per code point, not per byte, so a three-letter word with an accented letter still
    // shows three. The placeholder is returned before this test and is never masked.
    if (inputFlag_ == InputFlag::Password) return std::string(TextLayout::length(text_), '*');
    return text_;
}

// Text set from code skips the length limit, the input mode and the capitalisation, and does not
// call textChanged(), so a delegate can call this from textChanged() without starting a loop.
void TextField::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    refresh();
}

void TextField::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refresh();
}

// An empty name or a size of 0 or less keeps the current value, so either can be changed alone.
// The label must already exist.
void TextField::setFont(const std::string& name, float size) {
    if (!name.empty()) fontName_ = name;
    if (size > 0) fontSize_ = size;
    label_->setFontName(fontName_);
    label_->setFontSize(fontSize_);
    refresh();
}

void TextField::setFontColor(const Color3B& color) {
    fontColor_ = color;
    refresh();
}

void TextField::setPlaceholderFontColor(const Color3B& color) {
    placeholderColor_ = color;
    refresh();
}

void TextField::setInputFlag(int flag) {
    // Numbers outside 0 to 4 have no enumerator and leave the current flag in place.
    if (flag >= 0 && flag <= 4) inputFlag_ = static_cast<InputFlag>(flag);
}

void TextField::refresh() {
    // There is nothing to lay out until init() has made the label.
    if (!label_) return;
    label_->setString(displayedText());
    label_->setColor(text_.empty() ? placeholderColor_ : fontColor_);
    // The caret: a thin bar after the text (or at the start over a placeholder).
    const Size& size = Node::getContentSize();
    // The label's width is read after setString(), so it belongs to the new text. Over a
    // placeholder the width is ignored and the caret stands at the padding.
    float x = kPadding + (text_.empty() ? 0 : label_->getContentSize().width);
    // Long text cannot push the 2 unit wide caret out of the field: at width 200 its x stops at
    // 198. Starting at 0.2 of the height with a length of 0.6 centres it vertically.
    caret_->setPosition(Vec2(std::min(x, size.width - 2), size.height * 0.2f));
    caret_->setColor(fontColor_);
}

void TextField::attachWithIME() {
    if (editing_) return;
    editing_ = true;
    Director::instance().textInput().attach(this);
    // The input method shows its candidates next to the field (window pixels, origin top-left).
    Rect box = worldBounds(nodeToWorldTransform(), Node::getContentSize());
    // Window y runs downwards, so the top-left window corner comes from the box's largest design y
    // and the bottom-right one from its smallest.
    Vec2 topLeft = Director::instance().convertToWindow(Vec2(box.minX(), box.maxY()));
    Vec2 bottomRight = Director::instance().convertToWindow(Vec2(box.maxX(), box.minY()));
    Director::instance().textInput().setInputArea(
        Rect(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y));
    caret_->setVisible(true);
    blink_ = 0;
    // Focus taken by another receiver ends the editing here.
    schedule(kFocusKey, [this](float dt) {
        // Checked on each scheduled call. The focus is already elsewhere here, so this calls
        // endEditing() and not detachWithIME().
        if (Director::instance().textInput().focused() != this) {
            endEditing();
            return;
        }
        blink_ += dt;
        // Shown for half a second, hidden for the next: at 0.4 s the quotient is 0 and the caret
        // shows, at 0.7 s it is 1 and the caret is hidden.
        caret_->setVisible(static_cast<int>(blink_ / 0.5f) % 2 == 0);
    });
    if (delegate_) delegate_->editingDidBegin(this);
}

void TextField::detachWithIME() {
    if (!editing_) return;
    Director::instance().textInput().detach(this);
    endEditing();
}

void TextField::endEditing() {
    if (!editing_) return;
    // Cleared before the delegate is called, so a detachWithIME() from within editingDidEnd()
    // returns at once instead of reporting the end twice.
    editing_ = false;
    unschedule(kFocusKey);
    caret_->setVisible(false);
    if (delegate_) delegate_->editingDidEnd(this);
}

bool TextField::accepts(unsigned cp) const {
    if (cp < 0x20 || cp == 0x7F) return false;  // control characters, newlines
    switch (inputMode_) {
        case InputMode::Numeric:
            return cp >= '0' && cp <= '9';
        case InputMode::Decimal:
            return (cp >= '0' && cp <= '9') || (cp == '.' && text_.find('.') == std::string::npos);
        case InputMode::PhoneNumber:
            return (cp >= '0' && cp <= '9') || cp == '+' || cp == '-' || cp == '(' || cp == ')' || cp == ' ';
        default:
            return true;
    }
}

// Goes through the input one code point at a time, building the new text in `current` and leaving
// text_ alone until the loop is over. The delegate then gets one textChanged() for the whole
// batch, or none when nothing was accepted.
void TextField::insertText(const std::string& utf8) {
    std::string added;
    size_t count = TextLayout::length(text_);
    size_t pos = 0;
    std::string current = text_;
    while (pos < utf8.size()) {
        unsigned cp = TextLayout::decode(utf8, pos);
        if (cp == '\n' || cp == '\r') {
            returnKey();
            return;
        }
        // The limit counts code points, including those already present: with a limit of 6 and
        // five in the field, typing "abc" adds only the "a".
        if (maxLength_ > 0 && count >= static_cast<size_t>(maxLength_)) break;
        // A refused character is skipped without using up any of the length.
        if (!accepts(cp)) continue;
        if (cp < 0x80 && cp >= 'a' && cp <= 'z') {
            // Empty text counts as following a space, which lets the word mode capitalise the
            // first letter. The sentence mode needs an end mark and then a space: after "Hi. " a
            // "y" becomes "Y", after "Hi." it stays small.
            char last = current.empty() ? ' ' : current.back();
            bool capital = inputFlag_ == InputFlag::InitialCapsAll ||
                           (inputFlag_ == InputFlag::InitialCapsWord && last == ' ') ||
                           (inputFlag_ == InputFlag::InitialCapsSentence &&
                            (current.empty() ||
                             (current.size() >= 2 && last == ' ' &&
                              std::string(".!?").find(current[current.size() - 2]) != std::string::npos)));
            if (capital) cp = cp - 'a' + 'A';
        }
        std::string ch = encode(cp);
        current += ch;
        added += ch;
        ++count;
    }
    if (added.empty()) return;
    text_ = current;
    refresh();
    if (delegate_) delegate_->textChanged(this, text_);
}

void TextField::deleteBackward() {
    if (text_.empty()) return;
    // Removes a whole character through TextLayout, since cutting one byte could leave a broken
    // UTF-8 sequence.
    text_ = TextLayout::dropLast(text_);
    refresh();
    if (delegate_) delegate_->textChanged(this, text_);
}

void TextField::returnKey() {
    // Keep this field alive through the delegate's handling (it may remove the field).
    Ptr<TextField> keep(this);
    if (delegate_) delegate_->returnPressed(this);
    // Comes after returnPressed(), so the delegate sees the field still editing. If the delegate
    // has already detached it, this does nothing.
    detachWithIME();
}

bool TextField::containsTouch(Touch* touch) const {
    Vec2 p = convertTouchToNodeSpace(touch);
    const Size& size = Node::getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= size.width && p.y <= size.height;
}

// The same bounds as containsTouch(), edges included, but for a plain design point and only while
// the field is visible on the stage.
bool TextField::claimsTouchAt(const Vec2& designPoint) {
    const Vec2 p = convertToNodeSpace(designPoint);
    const Size& size = Node::getContentSize();
    return isVisibleOnStage() && p.x >= 0 && p.y >= 0 && p.x <= size.width && p.y <= size.height;
}

bool TextField::touchBegan(Touch* touch) {
    if (!isVisibleOnStage()) return false;
    if (containsTouch(touch)) return true;
    // The result is still false, so the tap that ends the editing is not claimed by this field.
    if (editing_) detachWithIME();  // a tap elsewhere ends the editing
    return false;
}

void TextField::touchEnded(Touch* touch) {
    // The focus is taken on release, and only if the finger is still inside; sliding off the field
    // cancels the tap.
    if (containsTouch(touch)) attachWithIME();
}

void TextField::visit(Renderer* renderer, const DrawState& parentState) {
    if (!isVisible()) return;
    // Long text is cut at the field's edges.
    renderer->pushClip(worldBounds(stateUnder(parentState).transform, Node::getContentSize()));
    Layer::visit(renderer, parentState);
    // Matches the pushClip() above; without it the clip would stay in force for whatever is drawn
    // next.
    renderer->popClip();
}

void TextField::onExit() {
    // Ends the editing while the field is still on the stage, so a field that is taken away does
    // not keep the focus.
    detachWithIME();
    Layer::onExit();
}

}  // namespace eng
