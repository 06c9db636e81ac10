#pragma once
// Pictures loaded once and shared. Keys are content file names (as given to addImage).
#include <cstddef>
#include <map>
#include <string>

#include "base/Ref.h"
#include "render/Texture.h"

struct SDL_Surface;

namespace eng {

class TextureCache {
  public:
    static TextureCache& instance();

    // Loads a PNG or JPG through the search path, or returns the loaded one. A missing or unreadable file
    // logs "missing picture NAME" and gives nullptr.
    Texture* addImage(const std::string& name);
    // Files a picture made in memory under `key` (takes the surface); replaces an older one of that key.
    Texture* addSurface(const std::string& key, SDL_Surface* surface);
    // The loaded picture, or nullptr (never loads, never logs).
    Texture* textureForKey(const std::string& key) const;

    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& key);
    // Drops every picture nothing else holds.
    void removeUnusedTextures();
    void removeAllTextures();

    size_t count() const { return textures_.size(); }
    // Pixel memory of the cached pictures, in bytes.
    size_t totalBytes() const;

  private:
    TextureCache() = default;
    std::map<std::string, Ptr<Texture>> textures_;
};

}  // namespace eng
