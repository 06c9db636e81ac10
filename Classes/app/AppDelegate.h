#pragma once
// The application delegate: launch (kept-together words, frame interval, design resolution, logo scene),
// background and foreground.
#include "platform/Application.h"

class AppDelegate : public eng::Application {
  public:
    // Design height for a window of width x height pixels: height / (width / 640), truncated,
    // clamped to 960..1136.
    static int designHeight(int width, int height);
    // Gives the text layout the words of the pack's keeptogether.plist, kept on one line.
    static void loadKeptWords();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
