#pragma once
// Changing screen by name. A screen asks for another screen, or for an overlay over itself, by the name
// it is registered under (app/ registers a builder for each, see ScreenNames.h); it never includes that
// screen. A name nobody registered, or a screen that fails to build, logs one line and changes nothing.
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace eng {
class Node;
class Scene;
}  // namespace eng

// How a new screen replaces the running one.
struct RouteFade {
    enum class Kind { Cut, Fade, CrossFade };
    Kind kind = Kind::Cut;
    float seconds = 0;

    static RouteFade cut() { return {}; }
    static RouteFade fade(float seconds) { return {Kind::Fade, seconds}; }
    static RouteFade crossFade(float seconds) { return {Kind::CrossFade, seconds}; }
};

// What a screen may hand the screen it asks for.
struct RouteArgs {
    RouteArgs() = default;
    RouteArgs(int n, eng::Node* shown = nullptr, std::string next = {}, RouteFade nextFade = {})
        : number(n), figure(shown), then(std::move(next)), thenFade(nextFade) {}

    int number = 0;               // an event id, a mode of the screen
    eng::Node* figure = nullptr;  // the figure an event shows
    std::string then;             // where a screen that ends by itself leads (empty: back underneath)
    RouteFade thenFade = {};
};

class ScreenRouter {
  public:
    using SceneMaker = std::function<eng::Scene*(const RouteArgs&)>;
    using OverlayMaker = std::function<eng::Node*(const RouteArgs&)>;

    static ScreenRouter& instance();

    // A later registration under the same name replaces the earlier one.
    void addScreen(const std::string& name, SceneMaker make);
    void addOverlay(const std::string& name, OverlayMaker make);
    bool hasScreen(const std::string& name) const;
    bool hasOverlay(const std::string& name) const;

    // Builds screen `name` for the caller to run; nullptr (logged) as show() would stay.
    eng::Scene* scene(const std::string& name, const RouteArgs& args = {}) const;
    // Replaces the running scene with screen `name`.
    bool show(const std::string& name, const RouteArgs& args = {}, RouteFade fade = {});
    // Runs screen `name` over the running scene, which comes back on pop().
    bool push(const std::string& name, const RouteArgs& args = {});
    // Back to the scene underneath. With none underneath it logs and stays: popping the last scene
    // would end the game.
    bool pop();
    // Builds overlay `name` and adds it to `host` at `zOrder` (a null host leaves it to the caller to
    // add). The overlay, or nullptr.
    eng::Node* open(const std::string& name, eng::Node* host, int zOrder, const RouteArgs& args = {});

  private:
    eng::Scene* build(const char* verb, const std::string& name, const RouteArgs& args) const;

    std::map<std::string, SceneMaker> screens_;
    std::map<std::string, OverlayMaker> overlays_;
};
