#pragma once
// The application delegate: launch (frame interval, design resolution, logo scene), background and
// foreground.
#include "platform/Application.h"

class AppDelegate : public eng::Application {
  public:
    // Design height for a window of width x height pixels: height / (width / 640), truncated,
    // clamped to 960..1136.
    static int designHeight(int width, int height);

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
