#pragma once
// A rectangle of a texture shown as one picture: frame sheets pack many trimmed, possibly rotated frames
// into one texture.
#include <string>

#include "base/Ref.h"
#include "base/Types.h"
#include "render/Texture.h"

namespace eng {

class SpriteFrame : public Ref {
  public:
    // `rect` is in texture pixels, origin top-left, with the frame's unrotated width and height; a rotated
    // frame is stored turned 90 degrees clockwise (it covers rect.height x rect.width in the texture).
    // `offset` moves the trimmed rect from the centre of the untrimmed `originalSize` (y up).
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    bool init(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    // The frame sheet (plist) the frame came from; empty for frames made in code.
    const std::string& getSheet() const { return sheet_; }
    void setSheet(const std::string& plist) { sheet_ = plist; }

    SpriteFrame() = default;

  private:
    Ptr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
    std::string sheet_;
};

}  // namespace eng
