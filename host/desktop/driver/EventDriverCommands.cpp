/*
 * Answers story events for the driver and can start the game inside one. For each answer the hook
 * looks up the live event under the given root afresh, so it holds no event pointer between calls.
 * A pop-up covering the event is dealt with first; otherwise the event names the node to tap. Both
 * go through driver.tapDesign, so an answer takes the same path as a tap on the screen.
 */
#include "driver/EventDriverCommands.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "app/GameManager.h"
#include "base/Log.h"
#include "driver/Driver.h"
#include "driver/DriverHooks.h"
#include "foundation/BoPoint.h"
#include "foundation/ScreenNames.h"
#include "menu/Menu.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "screens/story/EventLayer.h"
#include "state/MonthOpening.h"
#include "state/Player.h"

namespace {

// The newest unfinished event on stage under `root`, or nullptr.
EventLayer* liveEventUnder(eng::Node* root) {
    const std::vector<EventLayer*>& playing = EventLayer::playing();
    // Walks from the back of the list, so when events overlap the one added last is answered.
    for (auto it = playing.rbegin(); it != playing.rend(); ++it) {
        EventLayer* event = *it;
        if (event->isFinished() || !event->isRunning() || !event->isVisibleOnStage()) continue;
        if (event->root() == root) return event;
    }
    return nullptr;
}

bool closes(const std::string& picture) {
    for (const char* word : {"gotit", "close", "cancel", "back", "ok"})
        if (picture.find(word) != std::string::npos) return true;
    return false;
}

// A button of a modal pop-up (a MaskLayer) drawn over `event`, which takes the touches before the
// event does (a notice opened while a tutorial plays): its closing button when it has one, else its
// topmost. nullptr when nothing covers the event.
eng::MenuItem* popupButtonOver(EventLayer* event, const Driver& driver) {
    std::vector<eng::Node*> order;
    Driver::drawingOrder(event->root(), order);
    // Gives a node's index in drawing order, or order.size() when it isn't in this tree. A larger
    // index is drawn later, hence on top.
    const auto at = [&](eng::Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    const auto eventAt = at(event);
    eng::MenuItem* first = nullptr;
    for (eng::MenuItem* item : driver.menuItemsMatching([](eng::Node*) { return true; })) {
        eng::Node* mask = item->getParent();
        while (mask && std::string(mask->className()) != "MaskLayer") mask = mask->getParent();
        // Skips items outside a mask, masks drawn before the event, and masks of another root.
        // With the event at 10, a mask at 25 counts and one at 4 doesn't.
        if (!mask || at(mask) <= eventAt || at(mask) == static_cast<long>(order.size())) continue;
        if (closes(item->pictureName())) return item;
        for (eng::Node* child : item->getChildren())
            if (closes(child->pictureName())) return item;
        // Items come topmost first, so the first one kept is the fallback if no closing button
        // turns up.
        if (!first) first = item;
    }
    return first;
}

class StoryEventHook : public EventDriverHook {
  public:
    bool eventOnStage(eng::Node* root) override { return liveEventUnder(root) != nullptr; }

    bool answer(eng::Node* root, Driver& driver, const std::function<int(int n)>& pickOption) override {
        EventLayer* event = liveEventUnder(root);
        if (!event) return false;
        if (eng::MenuItem* button = popupButtonOver(event, driver)) {
            const eng::Size size = button->getContentSize();
            // The point is in the button's own coordinates: a 100 by 40 button is tapped at (50,
            // 20), converted to world space.
            driver.tapDesign(button->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
            return true;
        }
        const int options = event->optionCount();
        // pickOption runs only when there are options, since a draw among zero has no valid
        // result; otherwise index 0 is passed.
        eng::Node* node = event->nodeToAnswer(options > 0 ? pickOption(options) : 0);
        if (!node) return false;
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
    // strtol sets errno on overflow but never clears it, so an old ERANGE would reject a good id.
    errno = 0;
    const long number = std::strtol(id.c_str(), &end, 10);
    // "12x" fails because end stops at the x; the empty string needs its own test, as end then
    // already points at the terminator. The INT_MAX bound keeps the later cast to int exact.
    if (id.empty() || *end != '\0' || errno == ERANGE || number <= 0 || number > INT_MAX) {
        eng::log("--event %s: not an event id; starting as usual", id.c_str());
        return false;
    }
    GameManager* gm = GameManager::shareGameManager();
    Player& player = *gm->player;
    if (BoPoint::loadBoolFromXML("playerInfo")) {
        player.loadProfile();
    } else {
        player.slotIndex = 0;
        player.newGameFile();
        player.newWorld();
        MonthOpening::clear();
    }
    eng::log("starting with event %ld", number);
    // The preview ends on the title.
    eng::Director::instance().replaceScene(EventLayer::sceneWithID(static_cast<int>(number), screen::kTitle));
    return true;
}
