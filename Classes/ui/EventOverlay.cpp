/*
 * Opens a story event through the screen router and, once it is open, notes its id in the player's
 * record.
 */
#include "ui/EventOverlay.h"

#include <string>

#include "base/Log.h"
#include "foundation/ScreenNames.h"
#include "foundation/ScreenRouter.h"
#include "foundation/TueUtils.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "ui/PlayerSprite.h"

void EventOverlay::start(eng::Node* layer, int eventId, int zOrder) {
    start(layer, eventId, nullptr, zOrder);
}

void EventOverlay::start(eng::Node* layer, int eventId, PlayerSprite* figure, int zOrder) {
    if (!layer) {
        eng::log("event %d: no screen to show it on", eventId);
        return;
    }
    // A refused open returns before the record is touched, so the event does not count as seen.
    if (!ScreenRouter::instance().open(screen::kEvent, layer, zOrder, RouteArgs(eventId, figure))) return;
    Player& player = GameState::player();
    const std::string id = std::to_string(eventId);
    if (!TueUtils::containsString(player.seenEvents, id)) player.seenEvents.push_back(id);
}
