#include "app/NativeEntry.h"

#include "app/AppDelegate.h"
#include "base/Log.h"
#include "base/Notification.h"
#include "scene/Director.h"

namespace {
void* javaVm = nullptr;
AppDelegate* delegate = nullptr;
}  // namespace

extern "C" int sprout_native_on_load(void* vm) {
    javaVm = vm;
    return 0x00010004;
}

extern "C" void* sprout_java_vm(void) {
    return javaVm;
}

extern "C" void sprout_native_init(int width, int height) {
    eng::Director& director = eng::Director::instance();
    if (!director.hasFrame()) {
        double scale = width / 640.0;
        int design = AppDelegate::designHeight(width, height);
        eng::logDebug("哦哦哦哦哦哦哦哦哦哦%d,%d,%f,%d", width, height, scale, design);
        director.setFrameSize(static_cast<float>(width), static_cast<float>(height));
        eng::logDebug("哦哦哦哦哦哦哦哦哦");
        if (!delegate) delegate = new AppDelegate();
        delegate->run();
        return;
    }
    // The graphics context was re-created: textures and renderer state come back, and the game hears
    // that it is in front again.
    director.restoreGraphics();
    eng::NotificationCenter::instance().post("event_come_to_foreground");
}
