#pragma once
// A label drawn from a glyph strip: a picture of equal cells (itemWidth x itemHeight, left to right, then
// top to bottom) holding the characters from `startChar` on. Characters outside the strip leave a gap.
#include <string>

#include "render/Texture.h"
#include "scene/Node.h"

namespace eng {

class LabelAtlas : public Node {
  public:
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                              int itemHeight, int startChar);
    using Node::init;
    bool init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
              int startChar);

    const char* className() const override { return "LabelAtlas"; }
    std::string pictureName() const override { return charMap_; }
    std::string displayedText() const override { return text_; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void draw(Renderer* renderer, const DrawState& state) override;
    // Where the drawn glyphs' visible pixels fall in node space; zero size when none are drawn.
    Rect inkRect() const;

    LabelAtlas() = default;

  private:
    void updateSize();

    std::string text_;
    std::string charMap_;
    Ptr<Texture> texture_;
    int itemWidth_ = 0, itemHeight_ = 0, startChar_ = '0';
};

}  // namespace eng
