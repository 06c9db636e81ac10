#include "DesktopBridge.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <SDL.h>

#include <utility>

#include "BuildInfo.h"
#include "base/Log.h"
#include "foundation/PhotoFiles.h"

DesktopBridge::DesktopBridge(Build build, Opener open) : build_(std::move(build)), open_(std::move(open)) {}

DesktopBridge* DesktopBridge::forThisBuild(bool headless) {
    Opener open;
    if (headless) {
        open = [](const std::string& url) {
            eng::log("headless: not opening %s", url.c_str());
            // Answering true makes a headless "more games" call return what it would after a
            // successful opening.
            return true;
        };
    } else {
        open = [](const std::string& url) {
            if (SDL_OpenURL(url.c_str()) == 0) return true;
            eng::log("cannot open %s: %s", url.c_str(), SDL_GetError());
            return false;
        };
    }
    return new DesktopBridge({SPROUT_VERSION, SPROUT_GIT_DESCRIBE, SPROUT_HOMEPAGE_URL}, std::move(open));
}

bool DesktopBridge::callVoid(const std::string& method) {
    // "More games" and "contact us" both lead to the project page.
    if (method == "c2d_moregames" || method == "c2d_goContact")
        return !build_.homepage.empty() && open_(build_.homepage);
    return DesktopHost::callVoid(method);
}

bool DesktopBridge::callVoidInt(const std::string& method, int value) {
#ifdef __EMSCRIPTEN__
    // The page reloads in the other language, fetching its packages (under node there is no page).
    if (method == "c2d_chooseLanguage")
        return EM_ASM_INT(
                   {
                       if (!Module.sproutChooseLanguage) return 0;
                       Module.sproutChooseLanguage($0);
                       return 1;
                   },
                   value) != 0;
#endif
    if (method != "c2d_goShare") return DesktopHost::callVoidInt(method, value);
    // The share itself is done when the photo is in the folder; opening the folder is a courtesy.
    // The share counts whether or not the picture could be written; savePhoto logs a failure.
    std::string path;
    if (PhotoFiles::savePhoto(value, path)) open_("file://" + PhotoFiles::picturesFolder());
    return true;
}

bool DesktopBridge::callString(const std::string& method, std::string& result) {
    if (method == "c2d_get_umeng_channel") {
        result = "desktop";
    } else if (method == "c2d_get_game_version") {
        result = build_.version;
    } else if (method == "c2d_get_game_code") {
        result = build_.describe;
    } else {
        return DesktopHost::callString(method, result);
    }
    return true;
}
