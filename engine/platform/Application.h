#pragma once
// The application delegate: the host calls these at launch and when the app leaves or regains the
// foreground. The game derives from it; the last one constructed is the running application.
namespace eng {

class Application {
  public:
    Application();
    virtual ~Application();
    static Application* instance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Launches the application; false when the launch failed.
    bool run() { return applicationDidFinishLaunching(); }
};

}  // namespace eng
