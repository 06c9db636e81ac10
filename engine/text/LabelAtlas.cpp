/*
 * Draws a string as a row of cells cut from one texture, one cell for each byte of the string. A
 * byte's value less startChar_ is its cell index, counted along the rows of the texture, and its
 * place in the string alone fixes where it lands in the node. init() and setString() store the
 * text and resize the node, while draw() and inkRect() work out the cells anew on each call. Both
 * use the same index rule, so a change to one must be made in the other.
 */
#include "text/LabelAtlas.h"

#include <algorithm>

#include "sprites/TextureCache.h"

namespace eng {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int startChar) {
    auto* label = new LabelAtlas();
    label->init(text, charMapFile, itemWidth, itemHeight, startChar);
    label->autorelease();
    return label;
}

bool LabelAtlas::init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                      int startChar) {
    Node::init();
    charMap_ = charMapFile;
    // A negative size becomes 0, which draw() and inkRect() take as nothing to show.
    itemWidth_ = itemWidth > 0 ? itemWidth : 0;
    itemHeight_ = itemHeight > 0 ? itemHeight : 0;
    startChar_ = startChar;
    texture_ = TextureCache::instance().addImage(charMapFile);
    text_ = text;
    updateSize();
    return texture_;
}

void LabelAtlas::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateSize();
}

// The width counts bytes, including those without a cell: five bytes at 12 pixels make 60. Empty
// text has no height either.
void LabelAtlas::updateSize() {
    setContentSize(Size(static_cast<float>(itemWidth_ * static_cast<int>(text_.size())),
                        static_cast<float>(text_.empty() ? 0 : itemHeight_)));
}

Rect LabelAtlas::inkRect() const {
    if (!texture_ || itemWidth_ <= 0 || itemHeight_ <= 0) return Rect();
    int columns = texture_->pixelsWide() / itemWidth_;
    int rows = texture_->pixelsHigh() / itemHeight_;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (size_t i = 0; i < text_.size(); ++i) {
        // The cast keeps bytes from 0x80 up positive. With startChar_ '0' and 5 columns, '7' is
        // index 7: column 2 of row 1.
        int index = static_cast<unsigned char>(text_[i]) - startChar_;
        if (columns <= 0 || index < 0 || index >= columns * rows) continue;
        Rect cell(static_cast<float>(index % columns * itemWidth_),
                  static_cast<float>(index / columns * itemHeight_), static_cast<float>(itemWidth_),
                  static_cast<float>(itemHeight_));
        Rect ink = texture_->opaqueBounds(cell);
        if (ink.size.width <= 0) continue;
        float left = static_cast<float>(i) * itemWidth_ + ink.minX() - cell.minX();
        x0 = std::min(x0, left);
        x1 = std::max(x1, left + ink.size.width);
        // The picture's y runs down and the node's runs up. In a 20 high cell at the top of the
        // picture, ink from 4 to 18 lies at 2 to 16 in the node.
        y0 = std::min(y0, cell.maxY() - ink.maxY());
        y1 = std::max(y1, cell.maxY() - ink.minY());
    }
    // The start values still stand when no glyph had ink, which leaves x1 below x0.
    return x1 < x0 ? Rect() : Rect(x0, y0, x1 - x0, y1 - y0);
}

void LabelAtlas::draw(Renderer* renderer, const DrawState& state) {
    if (!texture_ || itemWidth_ <= 0 || itemHeight_ <= 0 || state.opacity == 0) return;
    int columns = texture_->pixelsWide() / itemWidth_;
    int rows = texture_->pixelsHigh() / itemHeight_;
    if (columns <= 0 || rows <= 0) return;
    float tw = static_cast<float>(texture_->pixelsWide()), th = static_cast<float>(texture_->pixelsHigh());
    std::vector<Renderer::Vertex> vertices;
    std::vector<int> indices;
    Color4B color(state.color, state.opacity);
    float w = static_cast<float>(itemWidth_), h = static_cast<float>(itemHeight_);
    for (size_t i = 0; i < text_.size(); ++i) {
        int index = static_cast<unsigned char>(text_[i]) - startChar_;
        if (index < 0 || index >= columns * rows) continue;
        float u0 = (index % columns) * w / tw, v0 = (index / columns) * h / th;
        float u1 = u0 + w / tw, v1 = v0 + h / th;
        float x0 = static_cast<float>(i) * w, x1 = x0 + w;
        int base = static_cast<int>(vertices.size());
        // The lower corners take v1, the cell's bottom edge in the picture. Corners go round from
        // bottom left, and the two triangles share the diagonal from 0 to 2.
        vertices.push_back({state.transform.apply(Vec2(x0, 0)), Vec2(u0, v1), color});
        vertices.push_back({state.transform.apply(Vec2(x1, 0)), Vec2(u1, v1), color});
        vertices.push_back({state.transform.apply(Vec2(x1, h)), Vec2(u1, v0), color});
        vertices.push_back({state.transform.apply(Vec2(x0, h)), Vec2(u0, v0), color});
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    if (!vertices.empty())
        renderer->drawTriangles(texture_.get(), vertices.data(), static_cast<int>(vertices.size()),
                                indices.data(), static_cast<int>(indices.size()));
}

}  // namespace eng
