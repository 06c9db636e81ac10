#pragma once
// A stretchable picture: the corners keep their size, the edges stretch one way, the centre both ways.
// Cap insets default to the middle third of the picture.
#include <string>

#include "render/Texture.h"
#include "scene/Node.h"
#include "sprites/SpriteFrame.h"

namespace eng {

class Scale9Sprite : public Node {
  public:
    // A picture file, or a frame of the sprite-frame cache when no file has that name. A missing picture
    // logs "missing picture NAME" and leaves an empty node.
    static Scale9Sprite* create(const std::string& file);
    // `capInsets` is the stretched centre in picture pixels (origin top-left); empty means the middle third.
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name);
    bool init() override;
    bool initWithFile(const std::string& file, const Rect& capInsets);
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    const char* className() const override { return "Scale9Sprite"; }
    std::string pictureName() const override { return pictureName_; }

    // The drawn size (the content size).
    void setPreferredSize(const Size& size) { setContentSize(size); }
    // The picture's own size.
    Size getOriginalSize() const { return frame_ ? frame_->getRect().size : Size(); }

    void draw(Renderer* renderer, const DrawState& state) override;

    Scale9Sprite() = default;

  private:
    Ptr<SpriteFrame> frame_;
    Rect insets_;
    std::string pictureName_;
};

}  // namespace eng
