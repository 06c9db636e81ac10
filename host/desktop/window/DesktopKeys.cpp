#include "window/DesktopKeys.h"

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#include <SDL_image.h>

#include "StageRender.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "input/TextInput.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "render/PngWriter.h"
#include "scene/Director.h"
#include "screens/story/EventLayer.h"
#include "widgets/ScrollView.h"

namespace DesktopKeys {

namespace {

const char* const kWidthKey = "windowWidth";
const char* const kHeightKey = "windowHeight";

bool fileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

}  // namespace

bool advance() {
    eng::Director& director = eng::Director::instance();
    if (director.textInput().focused()) return false;
    return EventLayer::advanceByKey();
}

bool wheel(float x, float y, float notches) {
    eng::Director& director = eng::Director::instance();
    return eng::ScrollView::wheelAt(director.convertToDesign(eng::Vec2(x, y)), notches);
}

bool saveFrame(const std::string& path) {
    SDL_Surface* pixels = renderStage();
    if (!pixels) return false;
    const bool written = eng::writePngAtomically(pixels, path);
    SDL_FreeSurface(pixels);
    return written;
}

std::string screenshot(const std::string& folder) {
    if (!eng::FileUtils::makeDirectories(folder)) {
        eng::log("screenshot: cannot make the folder %s", folder.c_str());
        return "";
    }
    const std::time_t now = static_cast<std::time_t>(eng::Clock::seconds());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string path = folder + "/sprout-" + stamp + ".png";
    for (int n = 2; fileExists(path) && n < 100; ++n)
        path = folder + "/sprout-" + stamp + "-" + std::to_string(n) + ".png";
    if (!saveFrame(path)) {
        eng::log("screenshot: cannot write %s", path.c_str());
        return "";
    }
    eng::log("screenshot saved to %s", path.c_str());
    return path;
}

bool rememberedSize(int& width, int& height) {
    eng::UserDefault& prefs = eng::UserDefault::instance();
    if (!prefs.has(kWidthKey) || !prefs.has(kHeightKey)) return false;
    const int w = prefs.getInt(kWidthKey), h = prefs.getInt(kHeightKey);
    if (w < 64 || h < 64 || w > 8192 || h > 8192) {
        eng::log("the window size kept (%dx%d) is not one; using the default", w, h);
        return false;
    }
    width = w;
    height = h;
    return true;
}

void rememberSize(int width, int height) {
    if (width < 64 || height < 64 || width > 8192 || height > 8192) return;
    eng::UserDefault& prefs = eng::UserDefault::instance();
    if (prefs.getInt(kWidthKey) == width && prefs.getInt(kHeightKey) == height) return;
    eng::UserDefault::Batch batch;
    prefs.setInt(kWidthKey, width);
    prefs.setInt(kHeightKey, height);
}

}  // namespace DesktopKeys
