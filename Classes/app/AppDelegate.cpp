/*
 * Carries the application through launch, background and foreground. Launch goes in a fixed order:
 * kept words and pack check, frame interval and design resolution, game controller, focus ring,
 * and the logo scene last, so the first screen finds all of these done. The two later callbacks
 * stop and restart the animation, and touch the music only while the preference "ismusic" is true.
 */
#include "app/AppDelegate.h"

#include "app/GameManager.h"
#include "app/LogoLayer.h"
#include "audio/AudioEngine.h"
#include "foundation/GamePictures.h"
#include "platform/Plist.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "text/TextLayout.h"
#include "ui/FocusRing.h"

void AppDelegate::loadKeptWords() {
    // Both languages' lists: the language can change while the game runs.
    std::vector<std::string> words;
    for (const char* name : {"keeptogether.plist", "keeptogether_ft.plist"}) {
        const eng::PlistValue list = eng::PlistValue::load(name);
        for (size_t i = 0; i < list.size(); ++i) words.push_back(list[i].asString());
    }
    eng::TextLayout::setKeepTogether(words);
}

int AppDelegate::designHeight(int width, int height) {
    // A size without area gets the lower bound, which also keeps a zero scale out of the division
    // below.
    if (width <= 0 || height <= 0) return 960;
    double scale = width / 640.0;
    // Example: 1080 x 1920 gives scale 1.6875 and raw 1137.8, cut to 1136; 720 x 1200 gives 1.125
    // and 1066.7, returned as 1066; 768 x 1024 gives 1.2 and 853.3, raised to 960.
    double raw = height / scale;
    if (raw < 960) return 960;
    if (raw > 1136) return 1136;
    return static_cast<int>(raw);
}

bool AppDelegate::applicationDidFinishLaunching() {
    loadKeptWords();
    GamePictures::checkPack();
    eng::Director& director = eng::Director::instance();
    director.setAnimationInterval(1.0 / 60);
    eng::Size frame = director.frameSize();
    director.setDesignResolution(
        640, static_cast<float>(designHeight(static_cast<int>(frame.width), static_cast<int>(frame.height))));
    // The game set up (player, sound, tables, the bridge's bookkeeping) before any screen shows.
    GameManager::shareGameManager();
    FocusRing::install();
    director.runWithScene(LogoLayer::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::instance().stopAnimation();
    if (eng::UserDefault::instance().getBool("ismusic")) eng::AudioEngine::instance().pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::instance().startAnimation();
    if (eng::UserDefault::instance().getBool("ismusic")) eng::AudioEngine::instance().resumeBackgroundMusic();
}
