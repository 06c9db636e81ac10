/*
 * Loads and drops sprite frame sheets, counting holders by plist name so that a shared sheet
 * outlives each single user. FrameSheets keeps the one count table for the whole program; a
 * SheetSet adds itself there once per held sheet and takes itself off again. Kept sheets bypass
 * the count and are never dropped by a set.
 */
#include "ui/FrameSheets.h"

#include <map>

#include "foundation/BoPoint.h"
#include "platform/FileUtils.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"

namespace {

std::map<std::string, int>& holderCounts() {
    static std::map<std::string, int> counts;
    return counts;
}

// The sheets that make up `plist` in the language played: in the second language its variant sheet
// too, which holds the copies of its frames in that language.
std::vector<std::string> partsOf(const std::string& plist) {
    std::vector<std::string> parts = {plist};
    const std::string variant = BoPoint::LB(plist);
    if (variant != plist && eng::FileUtils::instance().isFileExist(variant)) parts.push_back(variant);
    return parts;
}

}  // namespace

void FrameSheets::addFrames(const std::string& plist) {
    for (const std::string& part : partsOf(plist))
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile(part);
}

void FrameSheets::dropFrames(const std::string& plist) {
    for (const std::string& part : partsOf(plist))
        eng::SpriteFrameCache::instance().removeSpriteFramesFromFile(part);
}

eng::Sprite* FrameSheets::frame(const std::string& name) {
    return eng::Sprite::createWithSpriteFrameName(name);
}

eng::Sprite* FrameSheets::localFrame(const std::string& name) {
    return eng::Sprite::createWithSpriteFrameName(BoPoint::LB(name));
}

void FrameSheets::hold(const std::string& plist) {
    // Loads even when the sheet already has holders, since its frames may have been dropped in the
    // meantime.
    addFrames(plist);
    ++holderCounts()[plist];
}

void FrameSheets::release(const std::string& plist) {
    auto it = holderCounts().find(plist);
    if (it == holderCounts().end()) return;
    // With two holders the first release only lowers the count to 1; the second reaches 0, forgets
    // the entry and drops the frames. A sheet without holders was left alone above.
    if (--it->second > 0) return;
    holderCounts().erase(it);
    dropFrames(plist);
}

int FrameSheets::holders(const std::string& plist) {
    auto it = holderCounts().find(plist);
    return it == holderCounts().end() ? 0 : it->second;
}

void SheetSet::use(std::vector<Sheet> sheets) {
    // Must run while sheets_ still lists the old sheets, or their holds would never be given back.
    release();
    sheets_ = std::move(sheets);
    take();
}

void SheetSet::add(Sheet sheet) {
    for (const Sheet& listed : sheets_)
        if (listed.plist == sheet.plist) {
            // Already counted, so its frames are only loaded again; the listed entry's `kept`
            // stands, not the new one's.
            if (taken_) load(listed, false);
            return;
        }
    sheets_.push_back(std::move(sheet));
    if (taken_) load(sheets_.back(), true);
}

void SheetSet::take() {
    // taken_ is still false on the first call, which counts the holds; later calls only reload
    // frames.
    for (const Sheet& sheet : sheets_) load(sheet, !taken_);
    taken_ = true;
}

void SheetSet::release() {
    // Keeps the destructor from giving back holds a second time after an explicit release.
    if (!taken_) return;
    taken_ = false;
    for (const Sheet& sheet : sheets_)
        if (!sheet.kept) FrameSheets::release(sheet.plist);
}

void SheetSet::load(const Sheet& sheet, bool firstTime) {
    if (sheet.kept || !firstTime)
        FrameSheets::addFrames(sheet.plist);
    else
        FrameSheets::hold(sheet.plist);
}
