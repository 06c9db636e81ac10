#pragma once
// A picture on the stage: a whole texture, a rectangle of one, or a frame of a frame sheet.
// A missing picture leaves an empty sprite (nothing drawn, no size) after one "missing picture NAME" line.
#include <string>

#include "actions/Animation.h"
#include "render/Texture.h"
#include "scene/Node.h"
#include "sprites/SpriteFrame.h"

namespace eng {

class Sprite : public Node, public SpriteFrameTarget {
  public:
    static Sprite* create();
    // A picture file through the search path.
    static Sprite* create(const std::string& file);
    // A picture file cut to `rect` (texture pixels, origin top-left).
    static Sprite* create(const std::string& file, const Rect& rect);
    // A frame of the sprite-frame cache (a picture file of that name when no frame has it).
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithSpriteFrameName(const std::string& name);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture* texture);
    bool initWithTexture(Texture* texture, const Rect& rect);

    const char* className() const override { return "Sprite"; }
    // The file or frame name shown (empty when none).
    std::string pictureName() const override { return pictureName_; }

    // Shows a whole picture file instead (a missing file logs and leaves the sprite empty).
    void setTexture(const std::string& file);
    void setTexture(Texture* texture);
    // A whole picture drawn at `pixelsPerUnit` of its pixels to a design unit (pictures made sharper
    // than the design size, such as text for a window larger than the design area).
    void setTexture(Texture* texture, float pixelsPerUnit);
    Texture* getTexture() const {
        preparePicture();
        return texture_.get();
    }
    // Shows `rect` of the texture (texture pixels, origin top-left); the content size becomes its size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }

    void setDisplayFrame(SpriteFrame* frame);
    void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
    void setSpriteFrame(const std::string& name);

    // SpriteFrameTarget (frame animations).
    void setDisplayFrameByName(const std::string& name) override { setSpriteFrame(name); }
    std::string displayFrameName() const override { return pictureName_; }

    void setBlendAdditive(bool additive) { additive_ = additive; }
    bool isBlendAdditive() const { return additive_; }
    bool hasPicture() const {
        preparePicture();
        return texture_;
    }

    void draw(Renderer* renderer, const DrawState& state) override;
    // The four corners of the drawn quad in node space (bottom-left, bottom-right, top-right, top-left)
    // and their texture coordinates; false when nothing is drawn.
    bool quad(Vec2 corners[4], Vec2 uvs[4]) const;
    // Where the picture's visible (not transparent) pixels fall in node space; the whole drawn quad for
    // a frame stored turned; zero size when nothing is drawn.
    Rect inkRect() const;

    Sprite() = default;

  protected:
    // Makes the picture of a sprite that draws its own on demand (a label's text); called before the
    // picture is read or drawn.
    virtual void preparePicture() const {}

  private:
    void clearPicture();
    void applyRect(const Rect& rect, bool rotated, const Size& untrimmedSize, const Vec2& offset);

    Ptr<Texture> texture_;
    Ptr<SpriteFrame> frame_;
    std::string pictureName_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offsetPosition_;  // bottom-left of the drawn rect inside the content size
    bool additive_ = false;
    float pixelScale_ = 1;
};

}  // namespace eng
