/*
 * Keeps decoded textures by key and decides which idle ones to let go when pixel memory passes the
 * budget. A request is answered from the map, where `use` stamps the entry, or goes through path
 * lookup, decoding and `insert`. `insert` and `erase` keep `bytes_` equal to the sum over the map,
 * and `trim` relies on that total. A reference count of 1 means the map is the only holder, so the
 * picture may go. `trim` leaves an evicted picture's scene count in `forgotten_`, and `insert`
 * picks it up again when the key returns.
 */
#include "sprites/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <vector>

#include "base/Context.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "render/JpegReader.h"
#include "render/PngReader.h"

namespace eng {

TextureCache& TextureCache::instance() {
    return ContextSlot<TextureCache>::get("the texture cache");
}

Texture* TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = textures_.find(name);
    if (it != textures_.end()) {
        ++hits_;
        use(it->second);
        return it->second.texture.get();
    }

    static bool imageInit = false;
    if (!imageInit) {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        imageInit = true;
    }
    std::string path = FileUtils::instance().fullPathForFilename(name);
    if (path.empty()) {
        // A file still on its way is only logged; nothing is cached for it, so a later call looks
        // again and can succeed.
        if (FileUtils::instance().arriving().isPending(name))
            log("picture %s has not come yet", name.c_str());
        else
            Log::missingPicture(name);
        return nullptr;
    }
    // Room first, so the old pictures go before the new one's pixels arrive.
    trim();
    ++misses_;
    // The match is case-sensitive: "a.JPG" is tried as a PNG first and then falls to IMG_Load,
    // which judges the format from the contents.
    const bool jpg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
    SDL_Surface* surface = jpg ? readJpeg(path) : readPng(path);
    if (!surface) surface = IMG_Load(path.c_str());
    if (!surface) {
        log("cannot decode picture %s: %s", path.c_str(), IMG_GetError());
        Log::missingPicture(name);
        return nullptr;
    }
    Texture* texture = Texture::createWithSurface(surface, name);
    if (!texture) {
        Log::missingPicture(name);
        return nullptr;
    }
    decoded_.insert(name);
    decodedBytes_ += texture->bytes();
    insert(name, texture);
    // The first trim could not count this picture's bytes, so the budget is checked again with
    // them in the total.
    trim();
    return texture;
}

// Does not trim, so the total may stay past the budget until the next addImage miss, scene change
// or budget change. Hit, miss and decode counts are untouched.
Texture* TextureCache::addSurface(const std::string& key, SDL_Surface* surface) {
    Texture* texture = Texture::createWithSurface(surface, key);
    if (texture) insert(key, texture);
    return texture;
}

Texture* TextureCache::addImageData(const std::string& key, const std::string& bytes) {
    // The stream reads `bytes` in place, so they need to last only until the decode returns. The 1
    // passed below makes IMG_Load_RW close the stream, even on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    return surface ? addSurface(key, surface) : nullptr;
}

// Raises the scene count at most once per scene: three requests during scene 5 add one, not three.
void TextureCache::use(Entry& entry) {
    entry.lastUse = ++clock_;
    if (entry.lastScene != scene_) {
        entry.lastScene = scene_;
        ++entry.scenes;
    }
}

void TextureCache::sceneChanged() {
    ++scene_;
    if (scene_ % kAgingScenes == 0) {
        // Integer halving takes a count of 5 to 2, 1 and then 0. A remembered count that reaches 0
        // is dropped, so `forgotten_` does not hold old names for good.
        for (auto& entry : textures_) entry.second.scenes /= 2;
        for (auto it = forgotten_.begin(); it != forgotten_.end();)
            it = (it->second /= 2) == 0 ? forgotten_.erase(it) : std::next(it);
    }
    // The new scene holds what it shows: those pictures count for this scene too. The others keep their
    // pixels but give back the renderer's copy (made again, without decoding, when they are drawn again).
    for (auto& entry : textures_) {
        Texture* texture = entry.second.texture.get();
        if (texture->referenceCount() == 1) {
            texture->releaseRendererCopy();
        } else if (entry.second.lastScene != scene_) {
            // Marking the entry with the new scene keeps a later `use` in that scene from counting
            // it twice.
            entry.second.lastScene = scene_;
            ++entry.second.scenes;
        }
    }
    trim();
}

void TextureCache::insert(const std::string& key, Texture* texture) {
    auto it = textures_.find(key);
    // Replacing goes through `erase` so the old picture's bytes leave the total before the new
    // ones are added.
    if (it != textures_.end()) erase(it);
    unsigned scenes = 1;
    auto known = forgotten_.find(key);
    if (known != forgotten_.end()) {
        // The remembered count moves back rather than being copied: a picture evicted with 6
        // returns with 7.
        scenes += known->second;
        forgotten_.erase(known);
    }
    textures_[key] = Entry{texture, ++clock_, scene_, scenes};
    bytes_ += texture->bytes();
}

TextureCache::Map::iterator TextureCache::erase(Map::iterator it) {
    // Must come before the map erase, which may drop the last reference to the texture.
    bytes_ -= it->second.texture->bytes();
    return textures_.erase(it);
}

// Leaves the use stamp and scene count alone, so a lookup here does not help a picture outlast
// others in `trim`.
Texture* TextureCache::textureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.texture.get();
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = textures_.find(key);
    if (it != textures_.end()) erase(it);
}

// Works whatever the budget, and records nothing in `forgotten_`: a picture dropped here starts
// again from one scene.
void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture->referenceCount() == 1)
            it = erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    forgotten_.clear();
    bytes_ = 0;
}

void TextureCache::trim() {
    if (bytes_ <= budget_) return;
    std::vector<Map::iterator> unused;
    for (auto it = textures_.begin(); it != textures_.end(); ++it)
        if (it->second.texture->referenceCount() == 1) unused.push_back(it);
    // What keeping a picture saves: a decode for each scene that used it. A decode costs a fixed part
    // (opening, reading, allocating) worth about kDecodeOverheadBytes of pixels plus its pixels, so for
    // each byte it holds, a small picture saves more than a large one the same scenes used.
    auto worth = [](Map::iterator it) {
        // At least 1, so an empty picture cannot divide by zero.
        const double bytes = static_cast<double>(std::max<size_t>(it->second.texture->bytes(), 1));
        // With 1 MiB of overhead, a 4 MiB picture used by 3 scenes scores 3 * 1.25 = 3.75, while a
        // 64 KiB one used by a single scene scores 17, so the large one goes first.
        return it->second.scenes * (1 + static_cast<double>(kDecodeOverheadBytes) / bytes);
    };
    std::sort(unused.begin(), unused.end(), [&worth](Map::iterator a, Map::iterator b) {
        const double wa = worth(a), wb = worth(b);
        if (wa != wb) return wa < wb;
        return a->second.lastUse < b->second.lastUse;
    });
    // Erasing one map entry leaves the other collected iterators valid. If pictures in use alone
    // exceed the budget, the loop ends with the total still above it.
    for (Map::iterator it : unused) {
        if (bytes_ <= budget_) break;
        forgotten_[it->first] = it->second.scenes;
        erase(it);
        ++evictions_;
    }
}

void TextureCache::setBudget(size_t bytes) {
    budget_ = bytes;
    trim();
}

TextureCache::Stats TextureCache::stats() const {
    Stats s;
    s.entries = textures_.size();
    s.bytes = bytes_;
    for (const auto& entry : textures_)
        if (entry.second.texture->referenceCount() == 1) s.idleBytes += entry.second.texture->bytes();
    s.budget = budget_;
    s.hits = hits_;
    s.misses = misses_;
    s.evictions = evictions_;
    s.distinct = decoded_.size();
    s.decodedBytes = decodedBytes_;
    return s;
}

std::vector<TextureCache::Listing> TextureCache::list() const {
    std::vector<std::pair<uint64_t, Listing>> stamped;
    for (const auto& [key, entry] : textures_)
        stamped.push_back(
            {entry.lastUse, {key, entry.texture->bytes(), entry.texture->referenceCount() > 1}});
    // `use` and `insert` both advance the clock, so no two entries share a stamp and the order is
    // definite.
    std::sort(stamped.begin(), stamped.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Listing> out;
    for (auto& s : stamped) out.push_back(std::move(s.second));
    return out;
}

// Leaves the pictures and `bytes_` as they are; one decoded again after this counts as distinct
// anew.
void TextureCache::resetCounts() {
    hits_ = misses_ = evictions_ = 0;
    decodedBytes_ = 0;
    decoded_.clear();
}

}  // namespace eng
