#pragma once
// Frames of the loaded frame sheets, by name. A sheet is an XML plist (`frames` -> name -> rect, offset,
// rotated, source size in any of the usual key sets; `metadata` -> texture file) and its texture.
#include <map>
#include <set>
#include <string>

#include "base/Ref.h"
#include "sprites/SpriteFrame.h"

namespace eng {

class PlistValue;

class SpriteFrameCache {
  public:
    // The current engine context's.
    static SpriteFrameCache& instance();
    SpriteFrameCache() = default;

    // Loads a sheet once; the texture comes from the plist's metadata, else the plist name with ".png".
    // Returns false (after a log line) when the plist or its texture is missing or broken.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // nullptr when there is no such frame (never logs).
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }

    // Drops the frames a sheet added (the sheet may be loaded again later).
    void removeSpriteFramesFromFile(const std::string& plist);
    // Drops frames nothing else holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

    size_t count() const { return frames_.size(); }
    bool isSheetLoaded(const std::string& plist) const { return sheets_.count(plist) != 0; }

    // "{{x,y},{w,h}}" and "{x,y}" as written in sheets (missing numbers read as 0).
    static Rect parseRect(const std::string& text);
    static Vec2 parsePoint(const std::string& text);
    static Size parseSize(const std::string& text);

  private:
    bool addFrames(const PlistValue& root, Texture* texture, const std::string& plist);

    std::map<std::string, Ptr<SpriteFrame>> frames_;
    std::map<std::string, std::set<std::string>> sheets_;  // plist -> frame names it added
};

}  // namespace eng
