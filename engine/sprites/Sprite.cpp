/*
 * Turns a file, texture or sheet frame into the state a sprite draws from, and that state into a
 * textured quad. Changes of picture go through applyRect, which sets rectangle, turn, offset and
 * content size together, or through clearPicture, which empties them. quad computes corners and
 * texture coordinates from that state, and both draw and inkRect build on it.
 */
#include "sprites/Sprite.h"

#include <algorithm>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "sprites/SpriteFrameCache.h"
#include "sprites/TextureCache.h"

namespace eng {

namespace {
// Ignores the initialiser's result, so a sprite whose picture fails to load is still returned,
// only empty. init runs first because the picture initialisers do not call it.
template <class F>
Sprite* make(F&& initialise) {
    auto* sprite = new Sprite();
    sprite->init();
    initialise(sprite);
    sprite->autorelease();
    return sprite;
}
}  // namespace

Sprite* Sprite::create() {
    return make([](Sprite*) {});
}
Sprite* Sprite::create(const std::string& file) {
    return make([&](Sprite* s) { s->initWithFile(file); });
}
Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return make([&](Sprite* s) { s->initWithFile(file, rect); });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return make([&](Sprite* s) { s->initWithSpriteFrameName(name); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return make([&](Sprite* s) { s->initWithSpriteFrame(frame); });
}
Sprite* Sprite::createWithTexture(Texture* texture) {
    return make([&](Sprite* s) { s->initWithTexture(texture); });
}
Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return make([&](Sprite* s) { s->initWithTexture(texture, rect); });
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    // Set before loading so that a missing file still shows up under its name; clearPicture leaves
    // the name alone.
    pictureName_ = file;
    Texture* texture = TextureCache::instance().addImage(file);
    if (!texture) {
        clearPicture();
        return false;
    }
    initWithTexture(texture);
    // initWithTexture replaced the name with the texture's key, so the requested name is put back.
    pictureName_ = file;
    return true;
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    pictureName_ = file;
    Texture* texture = TextureCache::instance().addImage(file);
    if (!texture) {
        clearPicture();
        return false;
    }
    initWithTexture(texture, rect);
    pictureName_ = file;
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(name);
    if (frame) {
        initWithSpriteFrame(frame);
        return true;
    }
    // A name without a frame may still be a loaded texture or a picture file. Checking first keeps
    // an unknown name away from addImage, and it is logged below instead.
    if (!name.empty() &&
        (TextureCache::instance().textureForKey(name) || FileUtils::instance().isFileExist(name)))
        return initWithFile(name);
    Log::missingPicture(name);
    clearPicture();
    pictureName_ = name;
    return false;
}

// A null frame empties the sprite here, whereas setDisplayFrame ignores null and keeps the current
// picture.
bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        clearPicture();
        return false;
    }
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture* texture) {
    if (!texture) {
        clearPicture();
        return false;
    }
    return initWithTexture(texture, Rect(0, 0, texture->contentSize().width, texture->contentSize().height));
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    if (!texture) {
        clearPicture();
        return false;
    }
    // The sprite no longer shows a sheet frame, so it gives up its hold on the old one.
    frame_.reset();
    texture_ = texture;
    pictureName_ = texture->key();
    setTextureRect(rect);
    return true;
}

// Leaves pictureName_ as it is, so callers can keep the name of a missing picture. pixelScale_
// also stays, but applyRect resets it before another picture is shown.
void Sprite::clearPicture() {
    texture_.reset();
    frame_.reset();
    rect_ = Rect();
    rotated_ = false;
    offsetPosition_ = Vec2();
    setContentSize(Size());
}

void Sprite::setTexture(const std::string& file) {
    Texture* texture = TextureCache::instance().addImage(file);
    if (!texture) {
        clearPicture();
        pictureName_ = file;
        return;
    }
    initWithTexture(texture);
    pictureName_ = file;
}

void Sprite::setTexture(Texture* texture) {
    if (!texture) {
        clearPicture();
        pictureName_.clear();
        return;
    }
    initWithTexture(texture);
}

void Sprite::setTexture(Texture* texture, float pixelsPerUnit) {
    setTexture(texture);
    // The negated test also turns away NaN, leaving the picture at one pixel to a unit.
    if (!texture || !(pixelsPerUnit > 0)) return;
    // Must follow setTexture, which resets the scale to 1 through applyRect. A 200 x 100 texture
    // at 2 pixels per unit gets a content size of 100 x 50, while rect_ stays in texture pixels.
    pixelScale_ = pixelsPerUnit;
    setContentSize(Size(rect_.size.width / pixelsPerUnit, rect_.size.height / pixelsPerUnit));
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    applyRect(rect, rotated, untrimmedSize, Vec2());
}

void Sprite::applyRect(const Rect& rect, bool rotated, const Size& untrimmedSize, const Vec2& offset) {
    pixelScale_ = 1;
    rect_ = rect;
    rotated_ = rotated;
    setContentSize(untrimmedSize);
    // Centres the trimmed rectangle in the untrimmed size, then shifts it. A 60 x 40 rectangle in
    // 100 x 80 with offset (5, -10) starts at (20, 20) + (5, -10) = (25, 10).
    offsetPosition_ =
        Vec2((untrimmedSize.width - rect.size.width) / 2, (untrimmedSize.height - rect.size.height) / 2) +
        offset;
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Holding the frame raises its reference count, which keeps removeUnusedSpriteFrames from
    // dropping it while it is shown.
    frame_ = frame;
    texture_ = frame->getTexture();
    pictureName_ = frame->getName();
    applyRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize(), frame->getOffset());
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(name);
    if (frame) {
        setDisplayFrame(frame);
        return;
    }
    if (!name.empty() &&
        (TextureCache::instance().textureForKey(name) || FileUtils::instance().isFileExist(name))) {
        setTexture(name);
        return;
    }
    Log::missingPicture(name);
    clearPicture();
    pictureName_ = name;
}

bool Sprite::quad(Vec2 corners[4], Vec2 uvs[4]) const {
    // May create the texture, so it has to run before texture_ and rect_ are read.
    preparePicture();
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return false;
    float w = rect_.size.width, h = rect_.size.height;  // texture pixels
    float dw = w / pixelScale_, dh = h / pixelScale_;   // design units
    float x0 = offsetPosition_.x, y0 = offsetPosition_.y;
    corners[0] = Vec2(x0, y0);
    corners[1] = Vec2(x0 + dw, y0);
    corners[2] = Vec2(x0 + dw, y0 + dh);
    corners[3] = Vec2(x0, y0 + dh);
    const Size& cs = getContentSize();
    // Mirrors within the content size and not the trimmed rectangle, so uneven margins change
    // sides. With width 100, x values 25 and 85 become 75 and 15; corner 0 then lies to the right
    // of corner 1.
    for (int i = 0; i < 4; ++i) {
        if (isFlipX()) corners[i].x = cs.width - corners[i].x;
        if (isFlipY()) corners[i].y = cs.height - corners[i].y;
    }
    float tw = static_cast<float>(texture_->pixelsWide()), th = static_cast<float>(texture_->pixelsHigh());
    float rx = rect_.origin.x, ry = rect_.origin.y;
    if (!rotated_) {
        // Texture rows run downwards, so the bottom corners take the larger v.
        uvs[0] = Vec2(rx, ry + h);
        uvs[1] = Vec2(rx + w, ry + h);
        uvs[2] = Vec2(rx + w, ry);
        uvs[3] = Vec2(rx, ry);
    } else {
        // Stored turned clockwise: the frame's left column is the region's top row.
        uvs[0] = Vec2(rx, ry);
        // The stored region is h wide and w tall: a 60 x 40 frame covers 40 x 60 texture pixels,
        // and moving along the frame's width means moving down the texture.
        uvs[1] = Vec2(rx, ry + w);
        uvs[2] = Vec2(rx + h, ry + w);
        uvs[3] = Vec2(rx + h, ry);
    }
    // A rectangle larger than the picture ("blank.png" cut to the window) stretches the picture over it.
    auto clamp = [](float v) { return v < 0 ? 0.0f : (v > 1 ? 1.0f : v); };
    for (int i = 0; i < 4; ++i) uvs[i] = Vec2(clamp(uvs[i].x / tw), clamp(uvs[i].y / th));
    return true;
}

Rect Sprite::inkRect() const {
    Vec2 corners[4], uvs[4];
    if (!quad(corners, uvs)) return Rect();
    // Flipping can reverse the corner order, hence min and max.
    float x0 = std::min(corners[0].x, corners[1].x), x1 = std::max(corners[0].x, corners[1].x);
    float y0 = std::min(corners[0].y, corners[3].y), y1 = std::max(corners[0].y, corners[3].y);
    if (rotated_) return Rect(x0, y0, x1 - x0, y1 - y0);
    Rect ink = texture_->opaqueBounds(rect_);
    if (ink.size.width <= 0 || ink.size.height <= 0) return Rect();
    // Texture pixels (origin top-left of the rect) to node units (origin bottom-left).
    float left = (ink.minX() - rect_.minX()) / pixelScale_, right = (ink.maxX() - rect_.minX()) / pixelScale_;
    // Turns rows counted from the top into heights from the bottom: in a rectangle 100 high at
    // scale 1, ink from row 10 to row 70 gives bottom 30 and top 90.
    float bottom = (rect_.maxY() - ink.maxY()) / pixelScale_, top = (rect_.maxY() - ink.minY()) / pixelScale_;
    float w = x1 - x0, h = y1 - y0;
    // x0 and y0 already include the flip, but the margins inside the quad do not. With w 100, left
    // 10 and right 40 become 60 and 90.
    if (isFlipX()) {
        float mirrored = w - right;
        right = w - left;
        left = mirrored;
    }
    if (isFlipY()) {
        float mirrored = h - top;
        top = h - bottom;
        bottom = mirrored;
    }
    return Rect(x0 + left, y0 + bottom, right - left, top - bottom);
}

void Sprite::draw(Renderer* renderer, const DrawState& state) {
    // Tested before preparePicture, so a fully transparent sprite does not build its picture here.
    if (state.opacity == 0) return;
    preparePicture();
    if (!texture_ || texture_->isInvisible()) return;
    Vec2 corners[4], uvs[4];
    if (!quad(corners, uvs)) return;
    for (Vec2& c : corners) c = state.transform.apply(c);
    renderer->drawQuad(texture_.get(), corners, uvs, Color4B(state.color, state.opacity),
                       additive_ ? Renderer::Blend::Additive : Renderer::Blend::Alpha);
}

}  // namespace eng
