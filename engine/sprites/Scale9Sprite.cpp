/*
 * Draws a picture as a grid of three by three cells stretched to the content size. The init
 * methods find a sprite frame, either cached or wrapped around a whole texture, and store it with
 * the cap insets. draw() cuts both the picture and the content size into columns and rows, then
 * sends the cells as one batch of indexed triangles. Without a frame the node still exists but
 * draws nothing.
 */
#include "sprites/Scale9Sprite.h"

#include <algorithm>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "sprites/SpriteFrameCache.h"
#include "sprites/TextureCache.h"

namespace eng {

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    return create(file, Rect());
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    auto* sprite = new Scale9Sprite();
    sprite->init();
    // The result is ignored on purpose of the contract: a missing picture still gives a node, not
    // null.
    sprite->initWithFile(file, capInsets);
    sprite->autorelease();
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name) {
    auto* sprite = new Scale9Sprite();
    sprite->init();
    // Set here because initWithSpriteFrame() does not touch the name.
    sprite->pictureName_ = name;
    if (SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(name))
        sprite->initWithSpriteFrame(frame, Rect());
    else
        sprite->initWithFile(name, Rect());  // a picture file of that name, else one log line
    sprite->autorelease();
    return sprite;
}

bool Scale9Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& capInsets) {
    pictureName_ = file;
    // A file wins over a cached frame of the same name. When neither exists, addImage() is still
    // tried and its null result ends the init.
    if (!FileUtils::instance().isFileExist(file)) {
        if (SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(file))
            return initWithSpriteFrame(frame, capInsets);
    }
    Texture* texture = TextureCache::instance().addImage(file);
    if (!texture) return false;
    return initWithSpriteFrame(
        SpriteFrame::create(texture, Rect(0, 0, texture->contentSize().width, texture->contentSize().height)),
        capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return false;
    frame_ = frame;
    insets_ = capInsets;
    // Replaces any size set earlier, so setPreferredSize() has to come after the init call.
    setContentSize(frame->getRect().size);
    return true;
}

void Scale9Sprite::draw(Renderer* renderer, const DrawState& state) {
    if (!frame_ || state.opacity == 0) return;
    Texture* texture = frame_->getTexture();
    const Rect& fr = frame_->getRect();
    float w = fr.size.width, h = fr.size.height;
    Rect in = insets_;
    // Empty insets give the middle third: a 30 by 60 picture gets a centre of 10 by 20 starting at
    // (10, 20).
    if (in.size.width <= 0 || in.size.height <= 0) in = Rect(w / 3, h / 3, w / 3, h / 3);
    // Source columns and rows (picture pixels from the top-left).
    float sx[4] = {0, in.minX(), in.maxX(), w};
    float sy[4] = {0, in.minY(), in.maxY(), h};
    // Target columns (left to right) and rows (top to bottom), caps shrunk when the size is too small.
    const Size& size = getContentSize();
    float left = sx[1], right = w - sx[2], top = sy[1], bottom = h - sy[2];
    // Both caps shrink by one factor: caps of 20 and 20 in a width of 30 give 0.75, so each
    // becomes 15 and the middle column has no width left.
    float kx = (left + right > size.width && left + right > 0) ? size.width / (left + right) : 1;
    float ky = (top + bottom > size.height && top + bottom > 0) ? size.height / (top + bottom) : 1;
    float tx[4] = {0, left * kx, size.width - right * kx, size.width};
    float ty[4] = {size.height, size.height - top * ky, bottom * ky, 0};
    float texW = static_cast<float>(texture->pixelsWide()), texH = static_cast<float>(texture->pixelsHigh());
    auto uv = [&](float fx, float fy) {
        // A rotated frame lies turned clockwise in the texture: going right in the picture goes
        // down the texture, and going down goes left. With h = 20, the picture's top-left is 20
        // pixels right of the region's origin.
        if (frame_->isRotated()) return Vec2((fr.origin.x + (h - fy)) / texW, (fr.origin.y + fx) / texH);
        return Vec2((fr.origin.x + fx) / texW, (fr.origin.y + fy) / texH);
    };
    std::vector<Renderer::Vertex> vertices;
    vertices.reserve(16);
    Color4B color(state.color, state.opacity);
    // Neighbouring cells share these 16 grid points, stored row by row from the top, so a point's
    // index is row * 4 + col.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            vertices.push_back({state.transform.apply(Vec2(tx[col], ty[row])), uv(sx[col], sy[row]), color});
    std::vector<int> indices;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Leaves out cells without area, such as the middle ones once the caps fill the whole
            // size.
            if (tx[col + 1] <= tx[col] || ty[row] <= ty[row + 1]) continue;
            // a and b are the cell's top corners, d and c the ones below. The first cell has 0, 1,
            // 5 and 4, giving triangles (4, 5, 1) and (4, 1, 0).
            int a = row * 4 + col, b = a + 1, c = a + 5, d = a + 4;
            for (int k : {d, c, b, d, b, a}) indices.push_back(k);
        }
    if (!indices.empty())
        renderer->drawTriangles(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                                static_cast<int>(indices.size()));
}

}  // namespace eng
