#pragma once
// The game controller: holds the player record and the sound player (GameState's and GameAudio's), owns
// the host bridge, and routes between scenes. The tables are the Catalog's; the month plan and what the
// screens hand to one another are GameState's. Created on first use (shareGameManager), never destroyed.
#include <string>
#include <vector>

#include "data/OrderedDict.h"
#include "foundation/GameAudio.h"
#include "scene/Node.h"
#include "state/Player.h"

namespace eng {
class Action;
}  // namespace eng
class PlayerSprite;
class Quorin_android;

// It is a node only to serve as the target of engine callbacks; it is never added to a scene.
class GameManager : public eng::Node {
  public:
    static GameManager* shareGameManager();

    // Builds the player (which loads the world), the sound player, the tables, then the host bridge.
    GameManager();
    ~GameManager() override;

    // Tells the router what each screen name builds (GameManagerRoutes.cpp; done at start-up).
    static void registerScreens();
    // Next month: saves, and after month 12 of year 6 leaves for the endings.
    void moveToNextMonth();
    // Starts an event overlay on `layer` and records the event as seen.
    void addEvent(eng::Node* layer, int eventId, int zOrder);
    void addEvent(eng::Node* layer, int eventId, PlayerSprite* figure, int zOrder);
    void toggleSounds();
    void toggleMenuTouchFrom(eng::Node* node, bool enabled);
    void actionCallF1(eng::Node* sprite);

    // Events and rewards shown.
    std::vector<eng::Action*> getAction(const Dict& reward, eng::Node* node, bool showCoins);

    eng::Ptr<Player> player;
    Quorin_android* hostBridge = nullptr;
    eng::Ptr<GameAudio> audio;
    unsigned char fadeToMain = 0;
};
