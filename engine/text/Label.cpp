/*
 * A sprite whose picture is text, made in two steps. `init` and the setters run `layOut`, which
 * wraps and measures the text, fixes the node's size and marks the picture stale. `preparePicture`
 * then draws it only if it is stale, so several changes in a row cost one drawing. `drawPicture`
 * works from the lines, pixel sizes and density `layOut` stored, so the two must agree on font and
 * placement.
 */
#include "text/Label.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "scene/Director.h"
#include "text/Font.h"

namespace eng {

Label* Label::create() {
    auto* label = new Label();
    label->init();
    label->autorelease();
    return label;
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Left, TextVAlignment::Top);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize, const Size& box,
                     TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* label = new Label();
    label->init(text, fontName, fontSize, box, hAlign, vAlign);
    label->autorelease();
    return label;
}

bool Label::init() {
    if (!Sprite::init()) return false;
    // `layOut` does nothing until this is set, so it must come before the call below.
    ready_ = true;
    layOut();
    return true;
}

bool Label::init(const std::string& text, const std::string& fontName, float fontSize, const Size& box,
                 TextHAlignment hAlign, TextVAlignment vAlign) {
    if (!Sprite::init()) return false;
    text_ = text;
    // An empty name keeps the font the label already has.
    if (!fontName.empty()) fontName_ = fontName;
    fontSize_ = fontSize;
    box_ = box;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    ready_ = true;
    layOut();
    return true;
}

void Label::setString(const std::string& text) {
    // Unchanged text returns early, sparing a new layout and a redraw; the other setters do the
    // same.
    if (text == text_) return;
    text_ = text;
    layOut();
}

void Label::setFontName(const std::string& name) {
    if (name == fontName_) return;
    fontName_ = name;
    layOut();
}

void Label::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    layOut();
}

void Label::setDimensions(const Size& box) {
    if (box == box_) return;
    box_ = box;
    layOut();
}

void Label::setVerticalAlignment(TextVAlignment align) {
    if (align == vAlign_) return;
    vAlign_ = align;
    layOut();
}

void Label::layOut() {
    if (!ready_) return;
    lines_.clear();
    // Text is drawn at the window's pixel density, so it stays sharp in a window larger than the design.
    float k = 1;
    Rect viewport = Director::instance().viewport();
    Size design = Director::instance().winSize();
    if (viewport.size.width > 0 && design.width > 0) k = viewport.size.width / design.width;
    // A viewport 1920 wide over a design of 960 gives 2. Ratios under 1.05, including shrunken
    // windows, count as 1, and 4 is the ceiling, which bounds picture size.
    k = k < 1.05f ? 1.0f : std::min(k, 4.0f);
    density_ = k;
    // A box side that rounds to 0 pixels means no fixed size: the picture then takes the text's
    // own extent on that side.
    int boxW = std::max(0, static_cast<int>(std::lround(box_.width * k)));
    int boxH = std::max(0, static_cast<int>(std::lround(box_.height * k)));
    FontCache& fonts = FontCache::instance();
    TTF_Font* font = fonts.font(fontName_, static_cast<int>(std::lround(fontSize_ * k)));
    if (font && !text_.empty()) lines_ = fonts.wrapped(font, text_, boxW);

    int textW = 0;
    for (const std::string& line : lines_) textW = std::max(textW, fonts.width(font, line));
    textH_ = static_cast<int>(lines_.size()) * lineSkip(font);
    pictureW_ = boxW > 0 ? boxW : textW;
    pictureH_ = boxH > 0 ? boxH : textH_;
    const int w = pictureW_, h = pictureH_;
    {
        // Pixels of the picture (origin top-left) to design units of the node (origin bottom-left).
        int x = hAlign_ == TextHAlignment::Center  ? (w - textW) / 2
                : hAlign_ == TextHAlignment::Right ? w - textW
                                                   : 0;
        int y = vAlign_ == TextVAlignment::Center   ? (h - textH_) / 2
                : vAlign_ == TextVAlignment::Bottom ? h - textH_
                                                    : 0;
        // Flips the vertical axis: with h 100, text 40 high, y 0 at the top and k 2, the bottom
        // edge is (100 - 0 - 40) / 2 = 30 units up and the height 20.
        textRect_ = Rect(x / k, (h - y - textH_) / k, textW / k, textH_ / k);
    }
    stale_ = true;
    // The size is set now, so callers can place the node before anything has been drawn.
    setContentSize(laidOutSize());
}

Size Label::laidOutSize() const {
    const float k = density_;
    const bool drawn = pictureW_ > 0 && pictureH_ > 0 && !lines_.empty();
    // A drawn picture at one pixel a unit is exactly its pixels; otherwise the box where there is one.
    if (drawn && k == 1) return Size(static_cast<float>(pictureW_), static_cast<float>(pictureH_));
    // Prefers the asked size to the rounded pixels: a box 100.3 wide at density 2 makes 201
    // pixels, which would read back as 100.5.
    const bool boxW = std::lround(box_.width * k) > 0, boxH = std::lround(box_.height * k) > 0;
    return Size(boxW ? box_.width : pictureW_ / k, boxH ? box_.height : pictureH_ / k);
}

void Label::preparePicture() const {
    // The picture only shows what the layout decided; making it changes nothing a caller can see first.
    if (stale_) const_cast<Label*>(this)->drawPicture();
}

void Label::drawPicture() {
    // Cleared before drawing, so a picture that cannot be made is not tried again until the next
    // layout.
    stale_ = false;
    // Put back after each setTexture below, so the node keeps the size the layout gave it whatever
    // the texture's own.
    const Size size = getContentSize();
    if (pictureW_ <= 0 || pictureH_ <= 0 || lines_.empty()) {
        setTexture(static_cast<Texture*>(nullptr));
        setContentSize(size);
        return;
    }
    ++renders_;
    int top = 0;
    // Repeats the vertical offset from `layOut`, so the drawn lines fall inside `textRect_`.
    if (vAlign_ == TextVAlignment::Center) top = (pictureH_ - textH_) / 2;
    if (vAlign_ == TextVAlignment::Bottom) top = pictureH_ - textH_;
    // Uses the stored density, not the current viewport, to get the pixel size the lines were
    // wrapped at, even if the window has changed since.
    TTF_Font* font =
        FontCache::instance().font(fontName_, static_cast<int>(std::lround(fontSize_ * density_)));
    Texture* picture = setLines(font, lines_, pictureW_, pictureH_, top, hAlign_);
    if (!picture) {
        setTexture(static_cast<Texture*>(nullptr));
        setContentSize(size);
        return;
    }
    setTexture(picture, density_);
    setContentSize(size);
}

}  // namespace eng
