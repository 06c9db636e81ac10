// What the browser test asks the page's game, through Module.ccall: where a button is, which texts show,
// one answer to the story event on stage (the driver's finish-events answer), and driver commands run
// in virtual time. Places are window pixels, origin top-left, which are the
// canvas's CSS pixels.
#include <emscripten.h>

#include <sstream>
#include <string>

#include "Host.h"
#include "audio/AudioEngine.h"
#include "base/Clock.h"
#include "base/Random.h"
#include "driver/Driver.h"
#include "driver/DriverHooks.h"
#include "menu/MenuItem.h"
#include "scene/Director.h"
#include "scene/Node.h"

namespace {

Driver& probeDriver() {
    static std::ostringstream sink;
    static Driver driver(sink);
    return driver;
}

std::string& reply() {
    static std::string text;
    return text;
}

void collectTexts(eng::Node* node, std::string& out) {
    if (!node->isVisible()) return;
    if (!node->displayedText().empty()) out += node->displayedText() + "\n";
    for (eng::Node* child : node->getChildren()) collectTexts(child, out);
}

}  // namespace

extern "C" {

// "X Y" of the centre of the n-th (from 1, topmost first) visible, enabled button showing the picture,
// or "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* sprout_probe_button(const char* picture, int n) {
    const std::string name = picture ? picture : "";
    auto items =
        probeDriver().menuItemsMatching([&](eng::Node* node) { return node->pictureName() == name; });
    reply().clear();
    if (n >= 1 && static_cast<size_t>(n) <= items.size()) {
        eng::MenuItem* item = items[static_cast<size_t>(n - 1)];
        const eng::Size size = item->getContentSize();
        const eng::Vec2 window = eng::Director::instance().convertToWindow(
            item->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
        reply() = std::to_string(window.x) + " " + std::to_string(window.y);
    }
    return reply().c_str();
}

// "X Y" of the centre of the first visible, enabled button whose label shows `text`, or "".
EMSCRIPTEN_KEEPALIVE const char* sprout_probe_text_button(const char* text) {
    const std::string wanted = text ? text : "";
    auto items =
        probeDriver().menuItemsMatching([&](eng::Node* node) { return node->displayedText() == wanted; });
    reply().clear();
    if (!items.empty()) {
        const eng::Size size = items.front()->getContentSize();
        const eng::Vec2 window = eng::Director::instance().convertToWindow(
            items.front()->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
        reply() = std::to_string(window.x) + " " + std::to_string(window.y);
    }
    return reply().c_str();
}

// Starts music track `name` as the game does (the browser test measures the frames meanwhile).
EMSCRIPTEN_KEEPALIVE void sprout_probe_play_music(const char* name) {
    eng::AudioEngine::instance().playBackgroundMusic(name ? name : "");
}

// The visible texts on stage, one a line.
EMSCRIPTEN_KEEPALIVE const char* sprout_probe_texts() {
    reply().clear();
    for (eng::Node* root : probeDriver().stageRoots()) collectTexts(root, reply());
    return reply().c_str();
}

// 1 when a story event is on stage; then answers it once as a player would (its first option).
EMSCRIPTEN_KEEPALIVE int sprout_probe_answer_event() {
    EventDriverHook* hook = EventDriverHook::installed();
    if (!hook) return 0;
    for (eng::Node* root : probeDriver().stageRoots()) {
        if (!hook->eventOnStage(root)) continue;
        hook->answer(root, probeDriver(), [](int) { return 0; });
        return 1;
    }
    return 0;
}

// Switches the clock to virtual time and runs driver commands (clock, new-game, goto, advance,
// screenshot..., one a line) with the window loop held throughout, so no real frame comes between them;
// stops at the first that does not succeed and returns the last result line.
EMSCRIPTEN_KEEPALIVE const char* sprout_probe_run(const char* lines) {
    holdWindowLoop(true);
    eng::Clock::useVirtualTime();
    std::istringstream in(lines ? lines : "");
    std::string line;
    reply().clear();
    while (std::getline(in, line)) {
        const CommandResult result = probeDriver().execute(line);
        reply() = result.line;
        if (result.status != CommandResult::Status::Ok) break;
    }
    holdWindowLoop(false);
    return reply().c_str();
}

// The game's generator as a fresh start has it, so that draws which go on from it without a reseed
// come as they do in a driver script's run.
EMSCRIPTEN_KEEPALIVE void sprout_probe_fresh_random() {
    eng::Random::game() = eng::Random::fromState(0);
}
}
