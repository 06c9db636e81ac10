#pragma once
// Shared helpers of the story, figure and UI tests: a throw-away preference store and content
// directory, captured log lines, and enciphered script fixtures.
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "base/Log.h"
#include "data/DataCipher.h"
#include "input/TouchDispatcher.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/Node.h"

namespace story_test {

inline std::string makeTempDir() {
    char pattern[] = "/tmp/sprout_story_XXXXXX";
    const char* dir = mkdtemp(pattern);
    return dir ? dir : "/tmp";
}

inline void removeDir(const std::string& path) {
    std::string cmd = "rm -rf '" + path + "'";
    if (std::system(cmd.c_str()) != 0) {
    }
}

// Collects log lines while alive.
class LogCapture {
  public:
    LogCapture() {
        eng::Log::setMuted(true);
        eng::Log::setSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() {
        eng::Log::setSink(nullptr);
        eng::Log::setMuted(false);
    }
    bool has(const std::string& needle) const { return count(needle) > 0; }
    int count(const std::string& needle) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(needle) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;
};

// A fresh preference store and a fresh content directory in front of the search path.
class TempWorld {
  public:
    TempWorld() : data(makeTempDir()), content(makeTempDir()) {
        eng::UserDefault::instance().open(data);
        saved_ = eng::FileUtils::instance().searchPaths();
        std::vector<std::string> paths{content};
        eng::FileUtils::instance().setSearchPaths(paths);
    }
    ~TempWorld() {
        eng::FileUtils::instance().setSearchPaths(saved_);
        removeDir(data);
        removeDir(content);
    }
    void write(const std::string& name, const std::string& text) const {
        eng::FileUtils::writeFileAtomically(content + "/" + name, text);
    }
    // Writes a data file enciphered with the build's key; `lines` are joined with CR LF.
    void writeData(const std::string& name, const std::vector<std::string>& lines) const {
        std::string plain;
        for (const auto& line : lines) plain += line + "\r\n";
        write(name, DataCipher::encipher(plain, DataCipher::defaultKey()));
    }
    // Copies a fixture file of tests/fixtures/story into the content directory, enciphered.
    void installScript(const std::string& fixture, int eventId) const {
        std::string plain;
        eng::FileUtils::readFile(std::string(SPROUT_TEST_FIXTURES) + "/story/" + fixture, plain);
        write(std::to_string(eventId) + ".csv", DataCipher::encipher(plain, DataCipher::defaultKey()));
    }

    // Puts a fixture folder of tests/fixtures behind the content directory in the search path.
    void useFixtures(const std::string& folder) const {
        eng::FileUtils::instance().setSearchPaths(
            {content, std::string(SPROUT_TEST_FIXTURES) + "/" + folder});
    }

    // A plain picture of the given size.
    void writePicture(const std::string& name, int width, int height) const {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, 0xff8080ff);
        IMG_SavePNG(surface, (content + "/" + name).c_str());
        SDL_FreeSurface(surface);
    }

    std::string data;
    std::string content;

  private:
    std::vector<std::string> saved_;
};

// Runs the director for `seconds` of virtual time in 1/60 s frames.
inline void advance(float seconds) {
    const int frames = static_cast<int>(seconds * 60 + 0.5f);
    for (int i = 0; i < frames; ++i) eng::Director::instance().mainLoop(1.0f / 60);
}

// A finger down and up at the centre of a node.
inline void tapNode(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    const eng::Vec2 centre = node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    auto& touches = eng::Director::instance().touchDispatcher();
    touches.touchDown(centre);
    touches.touchUp(centre);
}

inline void tapAt(const eng::Vec2& point) {
    auto& touches = eng::Director::instance().touchDispatcher();
    touches.touchDown(point);
    touches.touchUp(point);
}

}  // namespace story_test
