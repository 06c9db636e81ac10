#include "sprites/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace eng {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second.get();

    static bool imageInit = false;
    if (!imageInit) {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        imageInit = true;
    }
    std::string path = FileUtils::instance().fullPathForFilename(name);
    if (path.empty()) {
        Log::missingPicture(name);
        return nullptr;
    }
    SDL_Surface* surface = IMG_Load(path.c_str());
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
    textures_[name] = texture;
    return texture;
}

Texture* TextureCache::addSurface(const std::string& key, SDL_Surface* surface) {
    Texture* texture = Texture::createWithSurface(surface, key);
    if (texture) textures_[key] = texture;
    return texture;
}

Texture* TextureCache::textureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    textures_.erase(key);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

size_t TextureCache::totalBytes() const {
    size_t total = 0;
    for (const auto& entry : textures_) total += entry.second->bytes();
    return total;
}

}  // namespace eng
