#pragma once
// The desktop executable's side of the host bridge: the version calls answer with the build's version
// (channel "desktop"), "more games" and "contact us" open the project page in the browser (no page:
// the title and the settings hide their buttons), and sharing a photo saves it into the pictures folder and
// opens that folder. In a headless run nothing is opened; the would-be opening is logged.
#include <functional>
#include <string>

#include "host/DesktopHost.h"

class DesktopBridge : public DesktopHost {
  public:
    struct Build {
        std::string version;   // the project version
        std::string describe;  // `git describe` of the build
        std::string homepage;  // empty: no page
    };
    // `open` shows a URL (file:// for folders) and answers whether it could.
    using Opener = std::function<bool(const std::string& url)>;

    DesktopBridge(Build build, Opener open);
    // The build's own values and SDL_OpenURL (a window) or a log line (headless).
    static DesktopBridge* forThisBuild(bool headless);

    bool callVoid(const std::string& method) override;
    bool callVoidInt(const std::string& method, int value) override;
    bool callString(const std::string& method, std::string& result) override;
    bool offersMoreGames() const override { return !build_.homepage.empty(); }

  private:
    Build build_;
    Opener open_;
};
