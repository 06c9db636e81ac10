/*
 * Sets up the frame rate and a design space 640 units wide, starts the logo scene, and halts and
 * restarts animation and music as the application leaves and returns.
 */
#include "frame/AppDelegate.h"

#include "audio/AudioEngine.h"
#include "frame/LogoLayer.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"

int AppDelegate::designHeight(int width, int height) {
    if (width <= 0 || height <= 0) return 960;
    double scale = width / 640.0;
    // A 1080 x 1920 window has scale 1.6875 and raw height 1137.8, held to 1136; 768 x 1024 gives
    // 853.3, raised to 960.
    double raw = height / scale;
    if (raw < 960) return 960;
    if (raw > 1136) return 1136;
    return static_cast<int>(raw);
}

bool AppDelegate::applicationDidFinishLaunching() {
    eng::Director& director = eng::Director::instance();
    director.setAnimationInterval(1.0 / 60);
    eng::Size frame = director.frameSize();
    director.setDesignResolution(
        640, static_cast<float>(designHeight(static_cast<int>(frame.width), static_cast<int>(frame.height))));
    // scene() runs here, so the design resolution is already set when the logo is built.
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
