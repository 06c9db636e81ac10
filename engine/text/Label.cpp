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
    ready_ = true;
    render();
    return true;
}

bool Label::init(const std::string& text, const std::string& fontName, float fontSize, const Size& box,
                 TextHAlignment hAlign, TextVAlignment vAlign) {
    if (!Sprite::init()) return false;
    text_ = text;
    if (!fontName.empty()) fontName_ = fontName;
    fontSize_ = fontSize;
    box_ = box;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    ready_ = true;
    render();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void Label::setFontName(const std::string& name) {
    if (name == fontName_) return;
    fontName_ = name;
    render();
}

void Label::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    render();
}

void Label::setDimensions(const Size& box) {
    if (box == box_) return;
    box_ = box;
    render();
}

void Label::setVerticalAlignment(TextVAlignment align) {
    if (align == vAlign_) return;
    vAlign_ = align;
    render();
}

void Label::render() {
    if (!ready_) return;
    ++renders_;
    lines_.clear();
    // Text is drawn at the window's pixel density, so it stays sharp in a window larger than the design.
    float k = 1;
    Rect viewport = Director::instance().viewport();
    Size design = Director::instance().winSize();
    if (viewport.size.width > 0 && design.width > 0) k = viewport.size.width / design.width;
    k = k < 1.05f ? 1.0f : std::min(k, 4.0f);
    int boxW = std::max(0, static_cast<int>(std::lround(box_.width * k)));
    int boxH = std::max(0, static_cast<int>(std::lround(box_.height * k)));
    FontCache& fonts = FontCache::instance();
    TTF_Font* font = fonts.font(fontName_, static_cast<int>(std::lround(fontSize_ * k)));
    auto measure = [&fonts, font](const std::string& s) { return fonts.width(font, s); };
    if (font && !text_.empty()) lines_ = fonts.wrapped(font, text_, boxW);

    int textW = 0;
    for (const std::string& line : lines_) textW = std::max(textW, measure(line));
    int textH = static_cast<int>(lines_.size()) * lineSkip(font);
    int w = boxW > 0 ? boxW : textW;
    int h = boxH > 0 ? boxH : textH;
    {
        // Pixels of the picture (origin top-left) to design units of the node (origin bottom-left).
        int x = hAlign_ == TextHAlignment::Center  ? (w - textW) / 2
                : hAlign_ == TextHAlignment::Right ? w - textW
                                                   : 0;
        int y = vAlign_ == TextVAlignment::Center   ? (h - textH) / 2
                : vAlign_ == TextVAlignment::Bottom ? h - textH
                                                    : 0;
        textRect_ = Rect(x / k, (h - y - textH) / k, textW / k, textH / k);
    }
    if (w <= 0 || h <= 0 || lines_.empty()) {
        setTexture(static_cast<Texture*>(nullptr));
        setContentSize(Size(boxW > 0 ? box_.width : w / k, boxH > 0 ? box_.height : h / k));
        return;
    }
    int top = 0;
    if (vAlign_ == TextVAlignment::Center) top = (h - textH) / 2;
    if (vAlign_ == TextVAlignment::Bottom) top = h - textH;
    Texture* picture = setLines(font, lines_, w, h, top, hAlign_);
    if (!picture) {
        setTexture(static_cast<Texture*>(nullptr));
        return;
    }
    setTexture(picture, k);
    if (k != 1) setContentSize(Size(boxW > 0 ? box_.width : w / k, boxH > 0 ? box_.height : h / k));
}

}  // namespace eng
