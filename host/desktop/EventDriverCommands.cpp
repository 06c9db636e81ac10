/*
 * Lets a driver answer story events and lets a run begin at a chosen event. The hook looks up the
 * live event afresh on each call and keeps no state between calls. Its answer is a tap sent
 * through the driver at the node the event names. The start by id prepares the shared player first
 * and only then replaces the scene.
 */
#include "EventDriverCommands.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "Driver.h"
#include "DriverHooks.h"
#include "base/Log.h"
#include "data/Player.h"
#include "frame/BoPoint.h"
#include "frame/GameManager.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "story/EventLayer.h"

namespace {

// The newest unfinished event on stage under `root`, or nullptr.
EventLayer* liveEventUnder(eng::Node* root) {
    const std::vector<EventLayer*>& playing = EventLayer::playing();
    for (auto it = playing.rbegin(); it != playing.rend(); ++it) {
        EventLayer* event = *it;
        if (event->isFinished() || !event->isRunning() || !event->isVisibleOnStage()) continue;
        if (event->root() == root) return event;
    }
    return nullptr;
}

class StoryEventHook : public EventDriverHook {
  public:
    bool eventOnStage(eng::Node* root) override { return liveEventUnder(root) != nullptr; }

    bool answer(eng::Node* root, Driver& driver, const std::function<int(int n)>& pickOption) override {
        EventLayer* event = liveEventUnder(root);
        if (!event) return false;
        const int options = event->optionCount();
        // pickOption is asked only when there are options; otherwise 0 is passed. No node to tap
        // means no answer, reported as false.
        eng::Node* node = event->nodeToAnswer(options > 0 ? pickOption(options) : 0);
        if (!node) return false;
        // The middle in the node's own coordinates, then converted: a 200 by 80 node is tapped at
        // its (100, 40).
        const eng::Size size = node->getContentSize();
        driver.tapDesign(node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
        return true;
    }
};

}  // namespace

void installStoryEventHook() {
    EventDriverHook::install(std::unique_ptr<EventDriverHook>(new StoryEventHook()));
}

bool startWithEvent(const std::string& id) {
    char* end = nullptr;
    // strtol() sets errno on overflow but never clears it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    const long number = std::strtol(id.c_str(), &end, 10);
    // The whole text must be a positive int: "12" passes, while "12a", "0" and an empty id are
    // refused. The INT_MAX test keeps the cast below from cutting off a wider long.
    if (id.empty() || *end != '\0' || errno == ERANGE || number <= 0 || number > INT_MAX) {
        eng::log("--event %s: not an event id; starting as usual", id.c_str());
        return false;
    }
    GameManager* gm = GameManager::shareGameManager();
    Player& player = *gm->player;
    // The event needs a player behind it: the saved profile if the flag is set, otherwise a new
    // game in slot 0.
    if (BoPoint::loadBoolFromXML("playerInfo")) {
        player.loadProfile();
    } else {
        player.slotIndex = 0;
        player.newGameFile();
        player.newWorld();
    }
    gm->sceneRoute = 1;
    eng::log("starting with event %ld", number);
    eng::Director::instance().replaceScene(EventLayer::sceneWithID(static_cast<int>(number)));
    return true;
}
