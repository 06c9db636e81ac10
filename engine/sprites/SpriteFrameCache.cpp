/*
 * Loads frame sheets, each a plist with a texture, into one map of frames by name, and records in
 * sheets_ which names each plist brought. The add methods find the texture, then addFrames reads
 * the entries in any of several layouts. sheets_ turns a repeated load into a no-op and lets a
 * sheet be removed by its plist name, so both maps have to be kept in step. Names are shared by
 * all sheets: a later frame replaces an earlier one of the same name.
 */
#include "sprites/SpriteFrameCache.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "base/Context.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/Plist.h"
#include "sprites/TextureCache.h"

namespace eng {

namespace {

// Picks out the numbers and skips everything between them: "{{2,3},{60,40}}" gives 2, 3, 60, 40.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            double v = std::strtod(p, &end);
            // A lone sign or dot is no number and strtod does not advance; without this step the
            // loop would never end.
            if (end == p) {
                ++p;
                continue;
            }
            // Text such as "1e999" overflows to infinity and is stored as 0, so the values after
            // it keep their places.
            out.push_back(std::isfinite(v) ? static_cast<float>(v) : 0.0f);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    // Keeps the slash, so a file name can be appended directly: "ui/a.plist" gives "ui/".
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string replaceExtension(const std::string& name, const std::string& ext) {
    size_t dot = name.rfind('.');
    size_t slash = name.rfind('/');
    // A dot before the last slash belongs to a folder: "v1.2/sheet" becomes "v1.2/sheet.png", not
    // "v1.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name + ext;
    return name.substr(0, dot) + ext;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    return ContextSlot<SpriteFrameCache>::get("the sprite frame cache");
}

Rect SpriteFrameCache::parseRect(const std::string& text) {
    std::vector<float> n = numbersIn(text);
    // Pads missing numbers with 0 and drops extra ones. "{2,3}" gives a rectangle without size,
    // which addFrames skips.
    n.resize(4, 0.0f);
    return Rect(n[0], n[1], n[2], n[3]);
}

Vec2 SpriteFrameCache::parsePoint(const std::string& text) {
    std::vector<float> n = numbersIn(text);
    n.resize(2, 0.0f);
    return Vec2(n[0], n[1]);
}

Size SpriteFrameCache::parseSize(const std::string& text) {
    Vec2 p = parsePoint(text);
    return Size(p.x, p.y);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    // A sheet already loaded is not read again, even if its file has changed.
    if (sheets_.count(plist)) return true;
    PlistValue root = PlistValue::load(plist);
    if (!root.isDict()) return false;
    const PlistValue& meta = root["metadata"];
    std::string textureName = meta["textureFileName"].asString();
    if (textureName.empty()) textureName = meta["realTextureFileName"].asString();
    if (textureName.empty()) textureName = replaceExtension(plist, ".png");
    // The texture sits beside the plist unless the search path finds it elsewhere.
    std::string beside = directoryOf(plist) + textureName;
    // For "ui/a.plist" naming "a.png" this tries "ui/a.png" first. A plist without a folder gives
    // the same name twice, so the file check is skipped.
    if (beside != textureName && FileUtils::instance().isFileExist(beside)) textureName = beside;
    Texture* texture = TextureCache::instance().addImage(textureName);
    if (!texture) return false;
    return addFrames(root, texture, plist);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    // The plist alone identifies the sheet; a second call with another texture file changes
    // nothing.
    if (sheets_.count(plist)) return true;
    PlistValue root = PlistValue::load(plist);
    if (!root.isDict()) return false;
    Texture* texture = TextureCache::instance().addImage(textureFile);
    if (!texture) return false;
    return addFrames(root, texture, plist);
}

bool SpriteFrameCache::addFrames(const PlistValue& root, Texture* texture, const std::string& plist) {
    const PlistValue& frames = root["frames"];
    if (!frames.isDict()) {
        log("frame sheet %s has no frames", plist.c_str());
        return false;
    }
    // Creates the record only once the frames are known to be a dictionary, so a sheet that failed
    // above can be tried again. A sheet whose entries are all skipped below still counts as
    // loaded.
    std::set<std::string>& names = sheets_[plist];
    for (const auto& entry : frames.asDict()) {
        const PlistValue& f = entry.second;
        if (!f.isDict()) continue;
        Rect rect;
        Vec2 offset;
        Size original;
        bool rotated = false;
        if (f.has("textureRect")) {  // format 3
            rect = parseRect(f["textureRect"].asString());
            offset = parsePoint(f["spriteOffset"].asString());
            original = parseSize(f["spriteSourceSize"].asString());
            rotated = f["textureRotated"].asBool();
        } else if (f.has("frame")) {  // formats 1 and 2
            rect = parseRect(f["frame"].asString());
            offset = parsePoint(f["offset"].asString());
            original = parseSize(f["sourceSize"].asString());
            rotated = f["rotated"].asBool();
        } else if (f.has("width")) {  // format 0
            rect = Rect(f["x"].asFloat(), f["y"].asFloat(), f["width"].asFloat(), f["height"].asFloat());
            offset = Vec2(f["offsetX"].asFloat(), f["offsetY"].asFloat());
            // Only the magnitude of this layout's original size is used; a minus sign is dropped.
            original =
                Size(std::fabs(f["originalWidth"].asFloat()), std::fabs(f["originalHeight"].asFloat()));
        } else {
            log("frame sheet %s: frame %s has no rectangle", plist.c_str(), entry.first.c_str());
            continue;
        }
        if (rect.size.width <= 0 || rect.size.height <= 0) {
            log("frame sheet %s: frame %s is empty", plist.c_str(), entry.first.c_str());
            continue;
        }
        SpriteFrame* frame = SpriteFrame::create(texture, rect, rotated, offset, original);
        if (!frame) continue;
        frame->setName(entry.first);
        // removeSpriteFramesFromFile compares this to tell the sheet's own frames from later ones
        // of the same name.
        frame->setSheet(plist);
        frames_[entry.first] = frame;
        names.insert(entry.first);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Renames the frame itself, so other holders see the new name too. The name is not entered in
    // sheets_, so unloading a plist does not drop a frame made in code.
    frame->setName(name);
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    // The cache keeps its own reference; a caller that stores the frame needs one too, or a later
    // removal may destroy it.
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = sheets_.find(plist);
    if (it == sheets_.end()) return;
    for (const std::string& name : it->second) {
        // A frame of the same name that a later sheet brought stays.
        auto frame = frames_.find(name);
        if (frame != frames_.end() && frame->second->getSheet() == plist) frames_.erase(frame);
    }
    sheets_.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 means that only the cache holds the frame. Sprites showing a frame hold it
        // as well, so theirs stay.
        if (it->second->referenceCount() == 1)
            it = frames_.erase(it);
        else
            ++it;
    }
    // A sheet whose frames are all gone counts as unloaded, so it can be loaded again.
    for (auto it = sheets_.begin(); it != sheets_.end();) {
        bool any = false;
        for (const std::string& name : it->second) any = any || frames_.count(name);
        it = any ? std::next(it) : sheets_.erase(it);
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    // Sprites keep the frames they show through their own references. Clearing sheets_ as well
    // lets every plist be loaded again.
    frames_.clear();
    sheets_.clear();
}

}  // namespace eng
