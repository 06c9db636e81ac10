/*
 * Finds the player's pictures folder and writes a story picture there, converted from JPEG to PNG.
 * savePhoto loads the picture through the texture cache and asks picturesFolder for the target,
 * which tries the environment, then the user-dirs.dirs text by way of picturesDirOf, then a fixed
 * folder under the home.
 */
#include "foundation/PhotoFiles.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "render/Texture.h"
#include "sprites/TextureCache.h"

std::string PhotoFiles::picturesDirOf(const std::string& userDirs, const std::string& home) {
    std::istringstream in(userDirs);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        // The key must open the line, so commented-out lines do not match; the first line that
        // matches decides the result.
        if (line.compare(0, key.size(), key) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // With home "/home/me", "$HOME/Photos" becomes "/home/me/Photos".
        if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
        // Only absolute folders: anything else would land relative to wherever the game runs.
        return !value.empty() && value.front() == '/' ? value : std::string();
    }
    return {};
}

std::string PhotoFiles::picturesFolder() {
    const char* pictures = std::getenv("XDG_PICTURES_DIR");
    if (pictures && *pictures) return std::string(pictures) + "/Sprout";
    const char* homeVar = std::getenv("HOME");
    const std::string home = homeVar && *homeVar ? homeVar : ".";
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::ifstream dirs((config && *config ? std::string(config) : home + "/.config") + "/user-dirs.dirs");
    if (dirs) {
        std::stringstream text;
        text << dirs.rdbuf();
        const std::string folder = picturesDirOf(text.str(), home);
        // An empty result, from a file without the line or with a relative folder, falls through
        // to the default below.
        if (!folder.empty()) return folder + "/Sprout";
    }
    return home + "/Pictures/Sprout";
}

bool PhotoFiles::savePhoto(int id, std::string& path) {
    char name[32];
    std::snprintf(name, sizeof name, "cg_%d.jpg", id);
    eng::Texture* picture = eng::TextureCache::instance().addImage(name);
    const std::string folder = picturesFolder();
    std::snprintf(name, sizeof name, "cg_%d.png", id);
    path = folder + "/" + name;
    // The folder is made only once the picture has loaded; path is already set, even when saving
    // fails.
    const bool saved = picture && eng::FileUtils::makeDirectories(folder) && picture->savePNG(path);
    if (saved)
        eng::log("photo: saved %s", path.c_str());
    else
        eng::log("photo: could not save picture %d to %s", id, path.c_str());
    return saved;
}
