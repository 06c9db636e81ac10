// The controller's event overlays.
#include "app/GameManager.h"
#include "base/Log.h"
#include "foundation/TueUtils.h"
#include "screens/story/EventLayer.h"
#include "ui/PlayerSprite.h"

void GameManager::addEvent(eng::Node* layer, int eventId, int zOrder) {
    addEvent(layer, eventId, nullptr, zOrder);
}

// The id is recorded only once the overlay exists, so a null screen or a failed creation leaves
// player->seenEvents untouched. An id already in the list is not added again: showing event 12
// twice keeps a single "12".
void GameManager::addEvent(eng::Node* layer, int eventId, PlayerSprite* figure, int zOrder) {
    if (!layer) {
        eng::log("event %d: no screen to show it on", eventId);
        return;
    }
    EventLayer* event = EventLayer::newLayer(eventId, figure, nullptr);
    if (!event) return;
    layer->addChild(event, zOrder);
    const std::string id = std::to_string(eventId);
    if (!TueUtils::containsString(player->seenEvents, id)) player->seenEvents.push_back(id);
}
