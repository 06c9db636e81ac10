#pragma once
// Pictures decoded once and shared. Keys are content file names (as given to addImage).
// The cache keeps pictures nothing else holds for as long as its memory budget allows, so a screen
// that comes back finds its pictures still decoded. Past the budget (checked before a picture is decoded,
// and at scene changes) such pictures are let go: first those that save the least decoding for the
// memory they hold (the scenes that used them, a count halved every kAgingScenes scene changes so old
// habits fade, weighed up for small pictures, whose decodes cost more per byte), among equals the least
// recently used. A screen the player keeps coming back to (the hub, the planner) and the small pieces
// every screen shows thus outlast one-off pictures (an event's background) even when one round of the
// game needs more than the budget; a picture let go keeps its count for when it comes back. Pictures in
// use stay.
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "render/Texture.h"

struct SDL_Surface;

namespace eng {

class TextureCache {
  public:
    static constexpr size_t kDefaultBudget = size_t{96} << 20;
    static constexpr int kAgingScenes = 32;
    // The fixed part of a decode, in bytes of pixels that cost as much to decode.
    static constexpr size_t kDecodeOverheadBytes = size_t{1} << 20;

    struct Stats {
        size_t entries = 0;
        size_t bytes = 0;      // pixel memory of the cached pictures
        size_t idleBytes = 0;  // of which pictures nothing else holds
        size_t budget = 0;
        uint64_t hits = 0;    // addImage calls served from the cache
        uint64_t misses = 0;  // addImage calls that decoded a file
        uint64_t evictions = 0;
        size_t distinct = 0;        // different pictures decoded (each counted once)
        uint64_t decodedBytes = 0;  // pixel memory of every decode
    };

    // The current engine context's.
    static TextureCache& instance();
    TextureCache() = default;

    // Loads a PNG or JPG through the search path, or returns the loaded one. A missing or unreadable file
    // logs "missing picture NAME" and gives nullptr.
    Texture* addImage(const std::string& name);
    // Files a picture made in memory under `key` (takes the surface); replaces an older one of that key.
    Texture* addSurface(const std::string& key, SDL_Surface* surface);
    // Decodes a PNG or JPG file's bytes held in memory and files the picture under `key`; nullptr when
    // the bytes are no picture it can read.
    Texture* addImageData(const std::string& key, const std::string& bytes);
    // The loaded picture, or nullptr (never loads, never logs, counts no hit).
    Texture* textureForKey(const std::string& key) const;

    void removeTextureForKey(const std::string& key);
    // Drops every picture nothing else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    // Drops pictures nothing else holds, in the order above, until the cache fits its budget.
    void trim();
    // A new scene is running: the pictures it uses count one more scene, the others give back their
    // renderer copies; then trims.
    void sceneChanged();

    // Bytes of pixels the cache may keep; a smaller budget trims at once.
    void setBudget(size_t bytes);
    size_t budget() const { return budget_; }

    size_t count() const { return textures_.size(); }
    // Pixel memory of the cached pictures, in bytes.
    size_t totalBytes() const { return bytes_; }
    Stats stats() const;
    // Every cached picture: key, pixel bytes, whether something else holds it; most recently used first.
    struct Listing {
        std::string key;
        size_t bytes = 0;
        bool inUse = false;
    };
    std::vector<Listing> list() const;
    // Zeroes the hit, miss, eviction and decode counts.
    void resetCounts();

  private:
    struct Entry {
        Ptr<Texture> texture;
        uint64_t lastUse = 0;
        uint64_t lastScene = 0;
        unsigned scenes = 1;  // scenes that used it (aged)
    };
    void use(Entry& entry);
    using Map = std::map<std::string, Entry>;
    Map::iterator erase(Map::iterator it);
    void insert(const std::string& key, Texture* texture);

    Map textures_;
    std::map<std::string, unsigned> forgotten_;  // scene counts of the pictures let go, for their return
    size_t bytes_ = 0;
    size_t budget_ = kDefaultBudget;
    uint64_t clock_ = 0;
    uint64_t scene_ = 0;
    uint64_t hits_ = 0, misses_ = 0, evictions_ = 0;
    uint64_t decodedBytes_ = 0;
    std::set<std::string> decoded_;  // keys decoded since the counts were zeroed
};

}  // namespace eng
